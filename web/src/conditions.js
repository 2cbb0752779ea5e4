// The Analyser's conditions as data: each one a field of the page and an
// option of tarsevo-cli, with the commands that take it. Giving a command a
// condition it gains later (say --k for structure and dimer) is one more name
// in its `commands`; a new option is one more row; a preset is one more entry
// of kPresets.
(function () {
  'use strict';

  const kAll = ['thermo', 'structure', 'dimer'];
  const kStructure = ['structure', 'dimer'];

  // kind: 'number' (a text input), 'choice' (a select); a flag's option is
  // given alone where its value is 'yes'; group: 'main' is shown, 'more' sits
  // under "More conditions".
  const kConditions = [
    { id: 'na', label: 'Na⁺', unit: 'mM', option: '--na', value: '50', commands: kAll, group: 'main' },
    { id: 'mg', label: 'Mg²⁺', unit: 'mM', option: '--mg', value: '0', commands: kAll, group: 'main' },
    { id: 'dntp', label: 'dNTPs', unit: 'mM', option: '--dntp', value: '0', commands: kAll, group: 'main' },
    {
      id: 'dna', label: 'Oligo', unit: 'nM', option: '--dna', value: '50', commands: kAll, group: 'main',
      hint: 'the total strand concentration',
    },
    {
      id: 'excess', label: 'Partner strand', option: '--excess', value: 'no', commands: kAll, group: 'main',
      kind: 'choice', flag: true,
      choices: [
        ['no', 'Equal amounts (C/4)'],
        ['yes', 'Oligo in excess, as a primer (C)'],
      ],
    },
    { id: 'k', label: 'K⁺', unit: 'mM', option: '--k', value: '0', commands: kAll, group: 'more' },
    { id: 'tris', label: 'Tris', unit: 'mM', option: '--tris', value: '0', commands: kAll, group: 'more' },
    { id: 'dmso', label: 'DMSO', unit: '% v/v', option: '--dmso', value: '0', commands: ['thermo'], group: 'more' },
    {
      id: 'formamide', label: 'Formamide', unit: '% v/v', option: '--formamide', value: '0', commands: ['thermo'],
      group: 'more',
    },
    {
      id: 'temp', label: 'Temperature of ΔG', unit: '°C', option: '--temp', value: '37', commands: kStructure,
      group: 'more', hint: 'also whether a hairpin is stable enough to report',
    },
    {
      id: 'table', label: 'Nearest-neighbour table', option: '--table', value: 'santalucia1998', commands: ['thermo'],
      group: 'more', kind: 'choice',
      choices: [
        ['santalucia1998', 'DNA: SantaLucia 1998'],
        ['santalucia2004', 'DNA: SantaLucia & Hicks 2004'],
        ['breslauer1986', 'DNA: Breslauer 1986'],
        ['sugimoto1996', 'DNA: Sugimoto 1996'],
        ['freier1986', 'RNA: Freier 1986'],
        ['xia1998', 'RNA: Xia 1998'],
        ['chen2012', 'RNA: Chen 2012'],
        ['sugimoto1995', 'RNA/DNA hybrid: Sugimoto 1995'],
      ],
    },
    {
      id: 'salt', label: 'Salt correction', option: '--salt', value: 'santalucia1998', commands: ['thermo'],
      group: 'more', kind: 'choice',
      choices: [
        ['santalucia1998', 'SantaLucia 1998 (entropy)'],
        ['santalucia1998-tm', 'SantaLucia 1998 (Tm)'],
        ['owczarzy2004', 'Owczarzy 2004'],
        ['owczarzy2008', 'Owczarzy 2008 (Mg²⁺)'],
        ['santalucia1996', 'SantaLucia 1996'],
        ['wetmur', 'Wetmur 1991'],
        ['schildkraut', 'Schildkraut & Lifson 1965'],
        ['none', 'None (1 M Na⁺)'],
      ],
    },
  ];

  // Presets: the values they set; every other condition keeps its value.
  const kPresets = [
    { id: 'custom', label: 'As typed', values: {} },
    {
      id: 'standard', label: 'Standard (50 mM Na⁺, 50 nM)',
      values: {
        na: '50', mg: '0', dntp: '0', dna: '50', excess: 'no', k: '0', tris: '0', dmso: '0', formamide: '0',
        salt: 'santalucia1998',
      },
    },
    {
      // tarsevo-cli's --preset pcr: the Taq buffer of Innis & Gelfand 1990.
      id: 'pcr', label: 'PCR (50 mM KCl, 10 mM Tris, 1.5 mM Mg²⁺, 0.8 mM dNTPs, primer 500 nM in excess)',
      values: {
        na: '0', k: '50', tris: '10', mg: '1.5', dntp: '0.8', dna: '500', excess: 'yes', dmso: '0', formamide: '0',
        salt: 'santalucia1998',
      },
    },
  ];

  // The command-line options of a command for the conditions' values.
  //   ('structure', {na: '50', table: 'xia1998', ...}) -> ['--na', '50', ..., '--temp', '37']
  function optionsFor(command, values) {
    const args = [];
    for (const c of kConditions) {
      if (!c.commands.includes(command)) continue;
      if (c.flag) {
        if (values[c.id] === 'yes') args.push(c.option);
      } else {
        args.push(c.option, String(values[c.id]).trim());
      }
    }
    return args;
  }

  // The condition whose option a usage error names, if any.
  //   "tarsevo-cli thermo: --dna must be more than 0 (it is 0)" -> the 'dna' row
  function conditionOfMessage(message) {
    const match = /(^|\s)(--[a-z-]+)/.exec(message);
    if (!match) return null;
    return kConditions.find((c) => c.option === match[2]) || null;
  }

  window.TarsevoConditions = { kConditions, kPresets, optionsFor, conditionOfMessage };
})();
