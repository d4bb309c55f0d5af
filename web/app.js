'use strict';
// The settings page: fields from GET /api/settings, checked by POST /api/check as they
// change, saved by POST /api/save; runs by POST /api/generate, /api/batch, /api/dry-run,
// whose console lines come from GET /api/jobs/N, cancelled by POST /api/jobs/N/cancel.
// See docs/http.md.

const token = new URLSearchParams(location.search).get('token') || '';
const idOf = (section, key) => `f-${section}-${key}`.replace(/[^A-Za-z0-9_-]/g, '_');
const place = (section, key) => `${section}\n${key}`;

let version = '';
const saved = new Map();  // section\nkey -> value as the file holds it

async function api(method, path, body) {
  const response = await fetch(path, {
    method,
    headers: { 'X-Missiongen-Token': token, 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  let data = {};
  try { data = await response.json(); } catch (e) { data = {}; }
  return { status: response.status, data };
}

function element(tag, attributes = {}, text) {
  const made = document.createElement(tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, value);
  if (text !== undefined) made.textContent = text;
  return made;
}

function fillOptions(select, field) {
  const current = select.dataset.value;
  select.replaceChildren();
  const choices = [...field.choices];
  if (!choices.includes(current)) choices.unshift(current);  // a value outside the set still shows
  choices.forEach((choice) => {
    const at = field.choices.indexOf(choice);
    const label = field.labels && at >= 0 ? `${choice} (${field.labels[at]})` : choice;
    const option = element('option', { value: choice }, label);
    if (choice === current) option.selected = true;
    select.append(option);
  });
}

function fieldInput(field) {
  let input;
  if (field.choices) {
    input = element('select');
    input.dataset.value = field.value;
    fillOptions(input, field);
  } else if (field.multiline) {
    input = element('textarea', { rows: String(Math.min(6, field.value.split('\n').length + 1)) });
    input.value = field.value;
  } else {
    input = element('input', { type: field.number ? 'number' : 'text' });
    input.value = field.value;
  }
  input.id = idOf(field.section, field.key);
  input.dataset.section = field.section;
  input.dataset.key = field.key;
  return input;
}

function allInputs() { return [...document.querySelectorAll('#fields [data-key]')]; }

function currentChanges() {
  return allInputs()
    .filter((input) => input.value !== saved.get(place(input.dataset.section, input.dataset.key)))
    .map((input) => ({ section: input.dataset.section, key: input.dataset.key, value: input.value }));
}

function markChanged() {
  for (const input of allInputs()) {
    const changed = input.value !== saved.get(place(input.dataset.section, input.dataset.key));
    input.closest('.field').classList.toggle('changed', changed);
  }
  const count = currentChanges().length;
  document.getElementById('save-state').textContent = count ? `${count} unsaved change${count > 1 ? 's' : ''}` : '';
}

function render(groups) {
  const form = document.getElementById('fields');
  form.replaceChildren();
  for (const group of groups) {
    const fieldset = element('fieldset');
    fieldset.append(element('legend', {}, group.title));
    for (const field of group.fields) {
      const row = element('div', { class: 'field' });
      const input = fieldInput(field);
      row.append(element('label', { for: input.id }, field.key), input);
      const note = element('div', { class: 'note', id: `${input.id}-note`, hidden: '' });
      row.append(note);
      input.addEventListener(input.tagName === 'SELECT' ? 'change' : 'input', () => changed(input));
      fieldset.append(row);
    }
    form.append(fieldset);
  }
}

// New choices (they follow the map and other values), keeping what is being typed.
function refreshChoices(groups) {
  for (const group of groups) {
    for (const field of group.fields) {
      const input = document.getElementById(idOf(field.section, field.key));
      if (input && input.tagName === 'SELECT' && field.choices) {
        input.dataset.value = input.value;
        fillOptions(input, field);
      }
    }
  }
}

function showNotes(notes) {
  for (const note of document.querySelectorAll('#fields .note')) {
    note.hidden = true;
    note.textContent = '';
  }
  const general = document.getElementById('general-notes');
  general.replaceChildren();
  for (const note of notes) {
    const target = note.key ? document.getElementById(`${idOf(note.section, note.key)}-note`) : null;
    const text = (note.kind === 'warning' ? 'Warning: ' : 'Error: ') + note.message;
    if (target) {
      target.hidden = false;
      target.className = `note ${note.kind}`;
      target.textContent = target.textContent ? `${target.textContent}\n${text}` : text;
    } else {
      general.append(element('div', { class: `note ${note.kind}` }, text));
    }
  }
}

let checkTimer = null;
let checkNumber = 0;
function changed(input) {
  markChanged();
  clearTimeout(checkTimer);
  const delay = input.tagName === 'SELECT' ? 0 : 300;
  checkTimer = setTimeout(async () => {
    const number = ++checkNumber;
    const { status, data } = await api('POST', '/api/check', {
      changes: currentChanges(),
      changed: { section: input.dataset.section, key: input.dataset.key },
    });
    if (number !== checkNumber) return;  // a later check answers for later values
    if (status !== 200) {
      showNotes([{ kind: 'error', message: data.error || `the check failed (${status})` }]);
      return;
    }
    refreshChoices(data.groups);
    showNotes(data.notes);
    markChanged();
  }, delay);
}

async function load() {
  const { status, data } = await api('GET', '/api/settings');
  if (status !== 200) {
    showNotes([{ kind: 'error', message: data.error || `the settings could not be read (${status})` }]);
    return;
  }
  version = data.version;
  document.getElementById('file-name').textContent = data.file;
  saved.clear();
  for (const group of data.groups) {
    for (const field of group.fields) saved.set(place(field.section, field.key), field.value);
  }
  render(data.groups);
  showNotes(data.notes);
  markChanged();
}

async function save(overwrite = false) {
  const state = document.getElementById('save-state');
  const { status, data } = await api('POST', '/api/save', { changes: currentChanges(), version, overwrite });
  if (status === 409 && !overwrite) {
    if (window.confirm(`${data.error}.\n\nWrite your changes into it anyway?`)) return save(true);
    state.textContent = 'not saved: the file was changed on disk';
    return;
  }
  if (status !== 200) {
    state.textContent = `not saved: ${data.error || status}`;
    return;
  }
  const kept = document.getElementById('console').textContent;
  await load();
  document.getElementById('console').textContent = kept;
  state.textContent = data.changed ? `saved ${data.changed} change${data.changed > 1 ? 's' : ''}` : 'nothing to save';
}

// Runs.
const runButtons = ['generate', 'batch', 'dry-run'].map((id) => document.getElementById(id));
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

function link(href, text) {
  const made = element('a', { href }, text);
  return made;
}

// What became of a listed mission's files that cannot be downloaded any more; empty when
// both can.
function missionFilesGone(mission) {
  const files = mission.files || {};
  const states = [files.mission, files.eng].filter((state) => state && state !== 'kept' && state !== 'on disk');
  if (!states.length) return '';
  if (states.includes('replaced')) return `(replaced by a later run, mission ${mission.replaced_by})`;
  if (states.includes('changed')) return '(changed on disk since this run)';
  return '(files no longer there)';
}

async function showMissions() {
  const { status, data } = await api('GET', '/api/missions');
  if (status !== 200) return;
  const list = document.getElementById('missions');
  list.replaceChildren();
  for (const mission of data) {
    const item = element('li');
    item.append(element('code', {}, mission.code), ` ${mission.name} `);
    if (mission.has_mission) item.append(link(`/api/missions/${mission.id}/mission?token=${token}`, '.mission'), ' ');
    if (mission.has_labels) item.append(link(`/api/missions/${mission.id}/eng?token=${token}`, '.eng'), ' ');
    const gone = missionFilesGone(mission);
    if (gone) item.append(element('span', { class: 'files-gone' }, gone), ' ');
    if (mission.has_mission) {
      const show = element('button', { type: 'button' }, 'briefing');
      show.addEventListener('click', () => showBriefings(mission));
      item.append(show);
    }
    list.append(item);
  }
  return data;
}

function showBriefings(mission) {
  const area = document.getElementById('briefings');
  area.replaceChildren();
  for (const side of mission.sides) {
    area.append(element('h3', {}, `Briefing: ${side}`));
    area.append(element('iframe', {
      src: `/api/missions/${mission.id}/briefing-${side}?token=${token}`,
      title: `Briefing of the ${side} side`, id: `briefing-${side}`,
    }));
  }
}

async function run(path, body) {
  if (currentChanges().length &&
      !window.confirm('The run uses the saved settings; your unsaved changes are not in it. Run anyway?')) return;
  const consoleBox = document.getElementById('console');
  const result = document.getElementById('result');
  consoleBox.textContent = '';
  result.replaceChildren();
  document.getElementById('briefings').replaceChildren();
  const { status, data } = await api('POST', path, body);
  if (status !== 200) {
    result.append(element('p', { class: 'stop' }, data.error || `refused (${status})`));
    return;
  }
  runButtons.forEach((button) => { button.disabled = true; });
  const cancel = document.getElementById('cancel');
  cancel.disabled = false;
  cancel.onclick = async () => {
    cancel.disabled = true;
    const asked = await api('POST', `/api/jobs/${data.job}/cancel`, {});
    if (asked.status === 200) consoleBox.textContent += 'Cancelling...\n';
  };
  let next = 0;
  try {
    for (;;) {
      const answer = await api('GET', `/api/jobs/${data.job}?from=${next}`);
      if (answer.status !== 200) break;
      const job = answer.data;
      if (job.lines.length) {
        consoleBox.textContent += `${job.lines.join('\n')}\n`;
        consoleBox.scrollTop = consoleBox.scrollHeight;
      }
      next = job.next;
      if (job.done) {
        showResult(job);
        break;
      }
      await sleep(250);
    }
  } finally {
    runButtons.forEach((button) => { button.disabled = false; });
    cancel.disabled = true;
    cancel.onclick = null;
  }
}

async function showResult(job) {
  const result = document.getElementById('result');
  if (job.error) result.append(element('p', { class: 'stop', id: 'stop' }, `Error: ${job.error}`));
  const facts = job.result || {};
  if (facts.check) result.append(element('p', { id: 'check' }, facts.check));
  if (facts.code) {
    const line = element('p', {}, 'Mission code: ');
    line.append(element('code', { id: 'mission-code' }, facts.code));
    result.append(line);
  }
  if (facts.mission_file) result.append(element('p', { id: 'files' }, `Written: ${facts.mission_file} and ${facts.labels_file}`));
  if (!job.error && !facts.code) result.append(element('p', {}, job.status === 0 ? 'Done: no faults.' : 'Done: faults found (see above).'));
  const missions = await showMissions();
  if (facts.missions && facts.missions.length && missions) {
    const newest = missions.find((mission) => mission.id === facts.missions[facts.missions.length - 1]);
    if (newest) {
      const links = element('p', { id: 'downloads' }, 'Download: ');
      if (newest.has_mission) links.append(link(`/api/missions/${newest.id}/mission?token=${token}`, `${newest.name}.mission`), ' ');
      if (newest.has_labels) links.append(link(`/api/missions/${newest.id}/eng?token=${token}`, `${newest.name}.eng`));
      result.append(links);
      if (newest.has_mission) showBriefings(newest);
    }
  }
}

document.getElementById('save').addEventListener('click', () => save());
document.getElementById('generate').addEventListener('click', () => {
  const text = document.getElementById('seed').value.trim();
  const body = {};
  if (/^\d+$/.test(text)) body.seed = text;
  else if (text) body.code = text;
  run('/api/generate', body);
});
document.getElementById('batch').addEventListener('click', () =>
  run('/api/batch', { count: document.getElementById('count').value }));
document.getElementById('dry-run').addEventListener('click', () =>
  run('/api/dry-run', { seeds: document.getElementById('seeds').value }));

load();
showMissions();
