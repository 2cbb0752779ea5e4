// The Calculator view: the window's calculation session driven as the
// window drives it (Calculate, a phosphate box, Calculate Tm, the two
// conversions), its figures and error messages digit for digit. The figures
// update as you type (after a short pause) and at once on Enter; an error
// appears beside the field that caused it, and the figures shown before stay,
// as in the window.
(function () {
  'use strict';

  const kTypingPause = 300;  // ms after the last key before recalculating

  const $ = (id) => document.getElementById(id);
  const kInputs = ['na', 'od', 'pmolPerUl', 'ugPerMl'];
  const kErrorFields = ['sequence', 'na', 'od', 'pmolPerUl', 'ugPerMl'];
  let timer = null;

  // The decimal separator of the browser's language, as the window takes the
  // system's: '.' in English, ',' in German.
  function decimalSeparator() {
    try {
      const part = new Intl.NumberFormat().formatToParts(1.5).find((p) => p.type === 'decimal');
      return part && part.value.length === 1 && part.value.charCodeAt(0) < 128 ? part.value : '.';
    } catch (e) {
      return '.';
    }
  }

  function clearErrors() {
    for (const field of kErrorFields) showError(field, '');
  }

  function showError(field, text) {
    const message = $(`calc-${field}-error`);
    const input = $(`calc-${field}`);
    if (message) message.textContent = text;
    if (input) {
      if (text) input.setAttribute('aria-invalid', 'true');
      else input.removeAttribute('aria-invalid');
    }
  }

  // Puts an answer's texts where the window shows them, then its error.
  function apply(answer) {
    for (const [field, text] of answer.shown) {
      const element = $(`calc-${field}`);
      if (!element) continue;
      if (kInputs.includes(field)) element.value = text;
      else element.textContent = text;
    }
    if (answer.error) showError(answer.field, answer.error);
    return answer;
  }

  function cancelPending() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }

  // The full calculation. While typing, an empty sequence is no error yet.
  function calculate(typing) {
    cancelPending();
    const sequence = $('calc-sequence').value;
    if (typing && sequence === '') {
      clearErrors();
      return null;
    }
    clearErrors();
    return apply(tarsevo.calc.calculate(sequence, $('calc-na').value, $('calc-od').value,
      $('calc-phosph5').checked, $('calc-phosph3').checked));
  }

  function calculateTm() {
    cancelPending();
    clearErrors();
    return apply(tarsevo.calc.calculateTm($('calc-na').value));
  }

  function fromPmol() {
    cancelPending();
    clearErrors();
    return apply(tarsevo.calc.fromPmolPerUl($('calc-pmolPerUl').value));
  }

  function fromUg() {
    cancelPending();
    clearErrors();
    return apply(tarsevo.calc.fromUgPerMl($('calc-ugPerMl').value));
  }

  function later(action) {
    cancelPending();
    timer = setTimeout(() => {
      timer = null;
      action(true);
    }, kTypingPause);
  }

  // The sequence field's entry rule: upper case, trailing non-bases dropped.
  function filterSequence() {
    const input = $('calc-sequence');
    const entered = tarsevo.calc.sequenceField(input.value);
    if (entered !== input.value) {
      const caret = Math.min(input.selectionStart ?? entered.length, entered.length);
      input.value = entered;
      input.setSelectionRange(caret, caret);
    }
  }

  function onEnter(element, action) {
    element.addEventListener('keydown', (event) => {
      if (event.key === 'Enter') {
        event.preventDefault();
        action(false);
      }
    });
  }

  function start() {
    apply(tarsevo.calc.start(decimalSeparator()));
    $('calc-form').addEventListener('submit', (event) => {
      event.preventDefault();
      calculate(false);
    });
    $('calc-sequence').addEventListener('input', () => {
      filterSequence();
      later(calculate);
    });
    for (const id of ['calc-na', 'calc-od']) {
      $(id).addEventListener('input', () => later(calculate));
      onEnter($(id), calculate);
    }
    $('calc-pmolPerUl').addEventListener('input', () => later(fromPmol));
    $('calc-ugPerMl').addEventListener('input', () => later(fromUg));
    onEnter($('calc-pmolPerUl'), fromPmol);
    onEnter($('calc-ugPerMl'), fromUg);
    $('calc-phosph5').addEventListener('change', () => calculate(false));
    $('calc-phosph3').addEventListener('change', () => calculate(false));
    $('calc-tm').addEventListener('click', calculateTm);
    $('calc-from-pmol').addEventListener('click', fromPmol);
    $('calc-from-ug').addEventListener('click', fromUg);
  }

  window.TarsevoCalculator = { start, calculate, calculateTm, fromPmol, fromUg };
})();
