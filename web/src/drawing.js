// Pictures of the Analyser's results: a duplex drawn as two aligned strands
// with their pairs marked (a dimer, or a hairpin folded at its loop), the
// melting curve of the two-state model, and the heat map of a panel.
(function () {
  'use strict';

  const kSvgNs = 'http://www.w3.org/2000/svg';

  function svgElement(name, attributes, text) {
    const element = document.createElementNS(kSvgNs, name);
    for (const [key, value] of Object.entries(attributes || {})) element.setAttribute(key, String(value));
    if (text !== undefined) element.textContent = text;
    return element;
  }

  function reversed(text) {
    return Array.from(text).reverse().join('');
  }

  // The pairs of a dot-bracket text, nested: the k-th '(' with the k-th ')'
  // from the end. A dimer's text is strand 1, '&', strand 2.
  //   "((..&..))" -> [[0, 3], [1, 2]] as (index in strand 1, index in strand 2)
  function dimerPairs(structure) {
    const [one, two] = structure.split('&');
    const opens = [];
    const closes = [];
    for (let i = 0; i < one.length; ++i) if (one[i] === '(') opens.push(i);
    for (let j = 0; j < two.length; ++j) if (two[j] === ')') closes.push(j);
    if (opens.length !== closes.length) return null;
    return opens.map((i, k) => [i, closes[closes.length - 1 - k]]);
  }

  // A hairpin's pairs (i < j), outermost first, or null if its stems are not
  // one nested run (then it is shown as text only).
  function hairpinPairs(structure) {
    const stack = [];
    const pairs = [];
    for (let i = 0; i < structure.length; ++i) {
      if (structure[i] === '(') stack.push(i);
      else if (structure[i] === ')') {
        if (stack.length === 0) return null;
        pairs.push([stack.pop(), i]);
      }
    }
    if (stack.length !== 0) return null;
    pairs.sort((a, b) => a[0] - b[0]);
    for (let k = 1; k < pairs.length; ++k) {
      if (!(pairs[k][0] > pairs[k - 1][0] && pairs[k][1] < pairs[k - 1][1])) return null;
    }
    return pairs;
  }

  // Two strands side by side in columns: `top` read left to right, `bottom`
  // as displayed (left to right), and the pairs as [top index, bottom index],
  // both rising. Each column holds a top base or null, a bottom base or null,
  // and whether they pair. Unpaired stretches between pairs share columns;
  // the ends are aligned on the first and last pair.
  function alignColumns(top, bottom, pairs) {
    const columns = [];
    const cell = (text, index) => (index === null ? null : { base: text[index], index });
    const stretch = (topFrom, topTo, bottomFrom, bottomTo, alignRight) => {
      const t = topTo - topFrom;
      const b = bottomTo - bottomFrom;
      const width = Math.max(t, b);
      for (let c = 0; c < width; ++c) {
        const ti = alignRight ? c - (width - t) : c;
        const bi = alignRight ? c - (width - b) : c;
        columns.push({
          top: ti >= 0 && ti < t ? cell(top, topFrom + ti) : null,
          bottom: bi >= 0 && bi < b ? cell(bottom, bottomFrom + bi) : null,
          paired: false,
        });
      }
    };
    if (pairs.length === 0) return null;
    stretch(0, pairs[0][0], 0, pairs[0][1], true);
    pairs.forEach(([ti, bi], k) => {
      columns.push({ top: cell(top, ti), bottom: cell(bottom, bi), paired: true });
      const next = pairs[k + 1];
      if (next) stretch(ti + 1, next[0], bi + 1, next[1], false);
    });
    const last = pairs[pairs.length - 1];
    stretch(last[0] + 1, top.length, last[1] + 1, bottom.length, false);
    return columns;
  }

  // The four lines of text of aligned strands: unpaired top bases, paired
  // top bases, paired bottom bases, unpaired bottom bases.
  function fourLines(columns) {
    const line = (pick) => columns.map(pick).join('').replace(/\s+$/, '');
    return [
      line((c) => (c.top && !c.paired ? c.top.base : ' ')),
      line((c) => (c.paired ? c.top.base : ' ')),
      line((c) => (c.paired ? c.bottom.base : ' ')),
      line((c) => (c.bottom && !c.paired ? c.bottom.base : ' ')),
    ].join('\n');
  }

  const kCell = 15;
  const kRowGap = 30;

  // An SVG of aligned strands. labels: [top left, top right, bottom left,
  // bottom right]; loop: join the right ends with an arc (a hairpin).
  function strandsSvg(columns, labels, description, loop) {
    const margin = 28;
    const width = margin * 2 + columns.length * kCell + (loop ? 18 : 0);
    const height = 24 + kRowGap + 24;
    const svg = svgElement('svg', {
      class: 'strands', viewBox: `0 0 ${width} ${height}`, width, height, role: 'img', 'aria-label': description,
    });
    svg.append(svgElement('title', {}, description));
    const topY = 18;
    const bottomY = topY + kRowGap;
    const x = (c) => margin + c * kCell + kCell / 2;
    svg.append(svgElement('text', { x: margin - 6, y: topY, class: 'end', 'text-anchor': 'end' }, labels[0]));
    svg.append(svgElement('text', { x: margin - 6, y: bottomY, class: 'end', 'text-anchor': 'end' }, labels[2]));
    if (!loop) {
      svg.append(svgElement('text', { x: x(columns.length - 1) + 12, y: topY, class: 'end' }, labels[1]));
      svg.append(svgElement('text', { x: x(columns.length - 1) + 12, y: bottomY, class: 'end' }, labels[3]));
    }
    columns.forEach((column, c) => {
      if (column.paired) {
        svg.append(svgElement('line', { x1: x(c), x2: x(c), y1: topY + 5, y2: bottomY - 13, class: 'pair' }));
      }
      if (column.top) {
        svg.append(svgElement('text', { x: x(c), y: topY, class: column.paired ? 'base paired' : 'base' }, column.top.base));
      }
      if (column.bottom) {
        svg.append(svgElement('text', { x: x(c), y: bottomY, class: column.paired ? 'base paired' : 'base' }, column.bottom.base));
      }
    });
    if (loop) {
      let lastTop = -1;
      let lastBottom = -1;
      columns.forEach((column, c) => {
        if (column.top) lastTop = c;
        if (column.bottom) lastBottom = c;
      });
      const right = Math.max(lastTop, lastBottom);
      const x0 = x(right) + 6;
      svg.append(svgElement('path', {
        d: `M ${x(lastTop) + 6} ${topY - 4} L ${x0} ${topY - 4} A ${kRowGap / 2} ${kRowGap / 2 + 2} 0 0 1 ${x0} ${bottomY - 4} L ${x(lastBottom) + 6} ${bottomY - 4}`,
        class: 'loop',
      }));
    }
    return svg;
  }

  // A structure as the program writes it, and the strands to draw it on: the
  // variants after it for degenerate oligos, else the sequences given.
  //   ("((..&..))", ["ACGT", "ACGT"])                  -> the same
  //   ("((..&..)) (ACGA&TCGT)", ["ACGN", "WCGT"])       -> "((..&..))", ["ACGA", "TCGT"]
  function withVariants(structure, sequences) {
    const open = structure.indexOf(' (');
    if (open < 0 || !structure.endsWith(')')) return { structure, sequences };
    const variants = structure.slice(open + 2, -1).split('&');
    return { structure: structure.slice(0, open), sequences: variants.length === sequences.length ? variants : sequences };
  }

  // A dimer: strand 1 5'->3' on top, strand 2 3'->5' below it.
  // Returns {svg, text} or null where the structure cannot be drawn.
  function dimerPicture(sequence1Given, sequence2Given, structureGiven, description) {
    if (!structureGiven) return null;
    const { structure, sequences: [sequence1, sequence2] } = withVariants(structureGiven, [sequence1Given, sequence2Given]);
    const pairs = dimerPairs(structure);
    if (!pairs || pairs.length === 0) return null;
    const n2 = sequence2.length;
    const columns = alignColumns(sequence1, reversed(sequence2), pairs.map(([i, j]) => [i, n2 - 1 - j]));
    if (!columns) return null;
    return { svg: strandsSvg(columns, ["5′", "3′", "3′", "5′"], description, false), text: fourLines(columns) };
  }

  // A hairpin folded at its loop: the 5' part on top, the 3' part below it,
  // read back, the loop on the right.
  function hairpinPicture(sequenceGiven, structureGiven, description) {
    if (!structureGiven) return null;
    const { structure, sequences: [sequence] } = withVariants(structureGiven, [sequenceGiven]);
    const pairs = hairpinPairs(structure);
    if (!pairs || pairs.length === 0) return null;
    const inner = pairs[pairs.length - 1];
    const middle = Math.ceil((inner[0] + inner[1] + 1) / 2);
    const n = sequence.length;
    const top = sequence.slice(0, middle);
    const bottom = reversed(sequence.slice(middle));
    const columns = alignColumns(top, bottom, pairs.map(([i, j]) => [i, n - 1 - j]));
    if (!columns) return null;
    return { svg: strandsSvg(columns, ["5′", '', "3′", ''], description, true), text: fourLines(columns) };
  }

  const kGasConstant = 1.987;  // cal/(K mol), as tarsevo-cli thermo
  const kKelvin = 273.15;

  // The fraction of strands in duplex at a temperature (degC) by the
  // two-state model, dH in kcal/mol, dS in cal/(K mol), C the total strand
  // concentration in M. Two strands of C/2 each (x = 4): K = f / ((1 - f)^2
  // C/2); one self-complementary strand (x = 1): K = f / (2 (1 - f)^2 C); with
  // K = exp(-(dH - T dS) / (R T)). Either way a (1 - f)^2 = f with a = K C/2
  // or 2 K C, so f = 2a / (2a + 1 + sqrt(4a + 1)), and f = 1/2 where K = x/C.
  // An oligo at C in excess over its partner (x = 1): f of the partner is
  // K C / (1 + K C), one half where K = 1/C.
  function duplexFraction(celsius, dh, ds, concentration, x, excess) {
    const t = celsius + kKelvin;
    const lnK = -(dh * 1000 - t * ds) / (kGasConstant * t);
    if (excess) {
      const lnKc = lnK + Math.log(concentration);
      return lnKc > 700 ? 1 : 1 / (1 + Math.exp(-lnKc));
    }
    const lnA = lnK + Math.log(x === 1 ? 2 * concentration : concentration / 2);
    if (lnA > 700) return 1;
    const a = Math.exp(lnA);
    return (2 * a) / (2 * a + 1 + Math.sqrt(4 * a + 1));
  }

  // The entropy that puts the curve's midpoint on the Tm shown (which carries
  // the salt and additive corrections): dS = dH / Tm - R ln(C/x).
  function entropyAtTm(dh, tm, concentration, x) {
    return (dh * 1000) / (tm + kKelvin) - kGasConstant * Math.log(concentration / x);
  }

  // An SVG of the melting curve with Tm marked.
  function meltingCurveSvg({ name, dh, tm, concentrationNm, selfComplementary, excess }) {
    const concentration = concentrationNm * 1e-9;
    const x = selfComplementary || excess ? 1 : 4;
    const ds = entropyAtTm(dh, tm, concentration, x);
    const from = Math.floor((tm - 30) / 10) * 10;
    const to = Math.ceil((tm + 30) / 10) * 10;
    const width = 480;
    const height = 270;
    const left = 52;
    const right = 16;
    const topMargin = 16;
    const bottomMargin = 44;
    const px = (t) => left + ((t - from) / (to - from)) * (width - left - right);
    const py = (f) => topMargin + (1 - f) * (height - topMargin - bottomMargin);
    const description = `Melting curve of ${name}: the fraction in duplex falls from 1 to 0 between ${from} and ${to} °C, half at Tm ${tm.toFixed(2)} °C`;
    const svg = svgElement('svg', {
      class: 'curve', viewBox: `0 0 ${width} ${height}`, role: 'img', 'aria-label': description,
    });
    svg.append(svgElement('title', {}, description));
    for (let f = 0; f <= 1.0001; f += 0.25) {
      svg.append(svgElement('line', { x1: left, x2: width - right, y1: py(f), y2: py(f), class: 'grid' }));
      svg.append(svgElement('text', { x: left - 6, y: py(f) + 4, 'text-anchor': 'end', class: 'tick' }, f.toFixed(2)));
    }
    for (let t = from; t <= to; t += 10) {
      svg.append(svgElement('line', { x1: px(t), x2: px(t), y1: topMargin, y2: height - bottomMargin, class: 'grid' }));
      svg.append(svgElement('text', { x: px(t), y: height - bottomMargin + 16, 'text-anchor': 'middle', class: 'tick' }, String(t)));
    }
    svg.append(svgElement('text', { x: (left + width - right) / 2, y: height - 6, 'text-anchor': 'middle', class: 'axis' }, 'Temperature (°C)'));
    svg.append(svgElement('text', {
      x: 12, y: (topMargin + height - bottomMargin) / 2, 'text-anchor': 'middle', class: 'axis',
      transform: `rotate(-90 12 ${(topMargin + height - bottomMargin) / 2})`,
    }, 'Fraction in duplex'));
    const points = [];
    for (let t = from; t <= to + 1e-9; t += 0.25) {
      points.push(`${px(t).toFixed(1)},${py(duplexFraction(t, dh, ds, concentration, x, excess)).toFixed(1)}`);
    }
    svg.append(svgElement('polyline', { points: points.join(' '), class: 'melt' }));
    svg.append(svgElement('line', { x1: px(tm), x2: px(tm), y1: topMargin, y2: height - bottomMargin, class: 'tm' }));
    svg.append(svgElement('circle', { cx: px(tm), cy: py(0.5), r: 4, class: 'tm-dot' }));
    svg.append(svgElement('text', {
      x: px(tm) + 10, y: py(0.5) - 8, class: 'tm-label',
    }, `Tm ${tm.toFixed(2)} °C`));
    return svg;
  }

  // Colour of a Tm on the heat map's scale: from the page's background at
  // `low` to a strong red at `high`; no structure is the background.
  function heatColour(tm, low, high, dark) {
    if (tm === null || tm === undefined) return dark ? '#0b0d10' : '#ffffff';
    const u = Math.min(1, Math.max(0, (tm - low) / (high - low)));
    const stops = dark
      ? [[0x26, 0x3d, 0x57], [0x2f, 0x6f, 0x8f], [0xe8, 0xa3, 0x3c], [0xff, 0x4d, 0x4d]]
      : [[0xdc, 0xe9, 0xf5], [0x9e, 0xc5, 0xe0], [0xf4, 0xa2, 0x4b], [0xc0, 0x1c, 0x28]];
    const s = u * (stops.length - 1);
    const k = Math.min(stops.length - 2, Math.floor(s));
    const w = s - k;
    const channel = (i) => Math.round(stops[k][i] * (1 - w) + stops[k + 1][i] * w);
    return `rgb(${channel(0)}, ${channel(1)}, ${channel(2)})`;
  }

  window.TarsevoDrawing = {
    withVariants, dimerPairs, hairpinPairs, alignColumns, fourLines, dimerPicture, hairpinPicture, duplexFraction, entropyAtTm,
    meltingCurveSvg, heatColour,
  };
})();
