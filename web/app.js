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
  // A refused token cannot be mended on the page: say so above everything.
  if (response.status === 403) showPageError(data.error || 'the server refused the request');
  return { status: response.status, data };
}

function showPageError(text) {
  const banner = document.getElementById('page-error');
  banner.hidden = false;
  banner.textContent = `${text.charAt(0).toUpperCase()}${text.slice(1)}.`;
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
  } else if (field.multiline || field.list) {
    // Aircraft lists and JSON values: a box that shows the whole value, wrapped.
    const lines = field.value.split('\n').reduce((sum, line) => sum + Math.ceil((line.length + 1) / 56), 0);
    input = element('textarea', { rows: String(Math.max(2, Math.min(12, lines))) });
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

// A field the other values make unread is greyed out, with the reason in its help line.
function showReadState(input, field) {
  const inactive = Boolean(field.inactive);
  input.disabled = inactive;
  input.closest('.field').classList.toggle('inactive', inactive);
  const help = input.closest('.field').querySelector('.help');
  help.textContent = inactive ? field.inactive : (field.help || '');
  help.hidden = !help.textContent;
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
      const label = element('label', { for: input.id }, field.label || field.key);
      label.append(' ', element('code', { class: 'key' }, field.key));
      const help = element('div', { class: 'help', id: `${input.id}-help` });
      input.setAttribute('aria-describedby', `${help.id} ${input.id}-note`);
      row.append(label, input, help);
      const note = element('div', { class: 'note', id: `${input.id}-note`, hidden: '' });
      row.append(note);
      input.addEventListener(input.tagName === 'SELECT' ? 'change' : 'input', () => changed(input));
      fieldset.append(row);
      showReadState(input, field);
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
      if (input) showReadState(input, field);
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

// The map, battle and period the settings choose, with the period's days.
function showPreview(preview) {
  const box = document.getElementById('preview');
  box.replaceChildren();
  if (!preview) return;
  const title = element('p', { class: 'preview-title' });
  title.append(element('strong', { id: 'preview-map' }, preview.map), ` \u2014 ${preview.battle}, ${preview.game_type}`);
  box.append(title);
  const list = element('ul', { id: 'preview-periods' });
  for (const period of preview.periods) {
    const chosen = period.letter === preview.period;
    const item = element('li', chosen ? { class: 'chosen' } : {},
      `Period ${period.letter}: ${period.label} (${period.first} to ${period.last})${chosen ? ' \u2190 chosen' : ''}`);
    list.append(item);
  }
  box.append(list);
  const follows = preview.periods.some((period) => period.letter === preview.period)
    ? '' : '; the front-line period follows the date';
  box.append(element('p', { id: 'preview-date' }, `Date: ${preview.date}${follows}`));
  // The map's towns, airfields and front line on that date (or the period's first day).
  const query = new URLSearchParams({ map: preview.map, period: preview.period, date: preview.date, token });
  const picture = element('img', {
    id: 'preview-front', src: `/api/front-preview?${query}`, alt: `The front on the ${preview.map} map`,
    width: '360', height: '360',
  });
  picture.addEventListener('error', () => picture.remove());
  box.append(picture);
}

let checkTimer = null;
let checkNumber = 0;
function changed(input) {
  markChanged();
  clearTimeout(checkTimer);
  const delay = input.tagName === 'SELECT' ? 0 : 300;
  const form = document.getElementById('fields');
  form.dataset.check = 'pending';  // until the check of the latest values answers
  checkTimer = setTimeout(async () => {
    const number = ++checkNumber;
    const { status, data } = await api('POST', '/api/check', {
      changes: currentChanges(),
      changed: { section: input.dataset.section, key: input.dataset.key },
    });
    if (number !== checkNumber) return;  // a later check answers for later values
    form.dataset.check = 'done';
    if (status !== 200) {
      showNotes([{ kind: 'error', message: data.error || `the check failed (${status})` }]);
      return;
    }
    refreshChoices(data.groups);
    showNotes(data.notes);
    showPreview(data.preview);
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
  showPreview(data.preview);
  markChanged();
}

async function save(overwrite = false) {
  const state = document.getElementById('save-state');
  const { status, data } = await api('POST', '/api/save', { changes: currentChanges(), version, overwrite });
  if (status === 409 && !overwrite) {
    const file = document.getElementById('file-name').textContent;
    if (window.confirm(`${file} was changed on disk since the page read it.\n\nWrite your changes into it anyway?`)) {
      return save(true);
    }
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
    const address = `/api/missions/${mission.id}/briefing-${side}?token=${token}`;
    const heading = element('h3', {}, `Briefing of ${mission.name}: ${side} `);
    const own = link(address, 'open in its own tab');
    own.target = '_blank';
    heading.append(own);
    area.append(heading);
    area.append(element('iframe', { src: address, title: `Briefing of the ${side} side`, id: `briefing-${side}` }));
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
  let made = 0;
  const progress = document.getElementById('progress');
  const total = path === '/api/batch' ? Number(body.count) : 0;
  progress.textContent = total ? `mission 0 of ${total}` : 'running...';
  try {
    for (;;) {
      const answer = await api('GET', `/api/jobs/${data.job}?from=${next}`);
      if (answer.status !== 200) break;
      const job = answer.data;
      if (job.lines.length) {
        made += job.lines.filter((text) => text.startsWith('Mission code: ')).length;
        if (total) progress.textContent = `mission ${Math.min(made + 1, total)} of ${total}: ${made} made`;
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
    progress.textContent = total ? `${made} of ${total} made` : '';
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
  const batch = Boolean(facts.missions && facts.missions.length > 1);
  if (facts.code && !batch) {
    const line = element('p', {}, 'Mission code: ');
    line.append(element('code', { id: 'mission-code' }, facts.code));
    result.append(line);
  }
  if (facts.mission_file && !batch) result.append(element('p', { id: 'files' }, `Written: ${facts.mission_file} and ${facts.labels_file}`));
  if (!job.error && !facts.code) result.append(element('p', {}, job.status === 0 ? 'Done: no faults.' : 'Done: faults found (see above).'));
  const missions = await showMissions();
  if (facts.missions && facts.missions.length > 1 && missions) {
    showBatch(facts, missions);
  } else if (facts.missions && facts.missions.length && missions) {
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

// Every mission of a batch, each with its files and briefing, and the batch's own files.
function showBatch(facts, missions) {
  const result = document.getElementById('result');
  const list = element('ol', { id: 'batch-missions' });
  for (const id of facts.missions) {
    const mission = missions.find((known) => known.id === id);
    if (!mission) continue;
    const item = element('li');
    item.append(element('code', {}, mission.code), ` ${mission.name} `);
    if (mission.has_mission) item.append(link(`/api/missions/${mission.id}/mission?token=${token}`, '.mission'), ' ');
    if (mission.has_labels) item.append(link(`/api/missions/${mission.id}/eng?token=${token}`, '.eng'), ' ');
    if (mission.has_mission) {
      const show = element('button', { type: 'button' }, 'briefing');
      show.addEventListener('click', () => showBriefings(mission));
      item.append(show);
    }
    list.append(item);
  }
  result.append(element('p', {}, `The batch made ${facts.missions.length} missions:`), list);
  if (facts.batch_files) {
    const links = element('p', { id: 'batch-files' }, 'The batch\'s files: ');
    for (const [kind, name] of Object.entries(facts.batch_files)) {
      links.append(link(`/api/jobs/${facts.job}/${kind}?token=${token}`, name), ' ');
    }
    result.append(links);
  }
}

document.getElementById('save').addEventListener('click', () => save());
document.getElementById('seed').addEventListener('keydown', (event) => {
  if (event.key === 'Enter' && !document.getElementById('generate').disabled) {
    event.preventDefault();
    document.getElementById('generate').click();
  }
});
// A reload or a closed tab would lose the unsaved changes: the browser asks first.
window.addEventListener('beforeunload', (event) => {
  if (!currentChanges().length) return;
  event.preventDefault();
  event.returnValue = '';
});
if (!token) showPageError('this address lacks the page\'s token: open the page from the address that "missiongen serve" printed (it ends in ?token=...)');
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
