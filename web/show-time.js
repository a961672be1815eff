// Times in the show as the page shows and links them: the ten slots with their names
// (as src/shell/timeline.cpp places them; the names are the captions' and the README's),
// m:ss clock text, and links to a moment, #t=134.5 (seconds) or #t=2:14.5, in the address.
'use strict';

const ShowLengthMs = 392130;
const Slots = [
  { startMs: 0, name: 'the opening' },
  { startMs: 21785, name: 'hollow sky' },
  { startMs: 43570, name: 'the rising dust' },
  { startMs: 87140, name: 'skyport' },
  { startMs: 130710, name: 'the cloister of lamps' },
  { startMs: 174280, name: 'the harbour' },
  { startMs: 217850, name: 'sixteen spans' },
  { startMs: 261420, name: 'the winding stair' },
  { startMs: 304990, name: 'the sea wall at sunrise' },
  { startMs: 348560, name: 'the finale' },
];

function slotAt(ms) {
  return Slots.findLast((slot) => slot.startMs <= ms) ?? Slots[0];
}

// m:ss, or m:ss.d when tenths are asked for and there are some.
function clockText(ms, tenths = false) {
  const totalTenths = tenths ? Math.floor(ms / 100) : Math.floor(ms / 1000) * 10;
  const minutes = Math.floor(totalTenths / 600);
  const seconds = String(Math.floor(totalTenths / 10) % 60).padStart(2, '0');
  const tenth = totalTenths % 10;
  return `${minutes}:${seconds}${tenth ? '.' + tenth : ''}`;
}

// A link's t as ms: seconds ("134.5") or minutes and seconds ("2:14.5"); null when it is
// not a time within the show.
function parseMomentTime(text) {
  const match = /^(?:(\d+):)?(\d+(?:\.\d*)?|\.\d+)$/.exec(text);
  if (!match) return null;
  const minutes = match[1] === undefined ? 0 : Number(match[1]);
  if (match[1] !== undefined && Number(match[2]) >= 60) return null;
  const ms = Math.round((minutes * 60 + Number(match[2])) * 1000);
  return ms < ShowLengthMs ? ms : null;
}

// Where the address asks the show to start: {ms, bad} where bad is the t that could not
// be used (and ms is then 0), or null when the address asks for no time.
function momentInAddress() {
  const t = new URLSearchParams(location.hash.slice(1)).get('t');
  if (t === null) return { ms: 0, bad: null, asked: false };
  const ms = parseMomentTime(t);
  return ms === null ? { ms: 0, bad: t, asked: true } : { ms, bad: null, asked: true };
}

// The page's address at ms into the show: seconds to the millisecond, no trailing zeros.
function momentLink(ms) {
  const seconds = (Math.max(0, Math.round(ms)) / 1000).toFixed(3).replace(/\.?0+$/, '');
  return `${location.href.split('#')[0]}#t=${seconds}`;
}

function followInAddress(ms) {
  history.replaceState(null, '', momentLink(ms));
}

function leaveAddressUntimed() {
  history.replaceState(null, '', location.href.split('#')[0]);
}
