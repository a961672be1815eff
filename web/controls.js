// The live show's controls: the bar over the picture (play and pause, the seek bar with
// the slots marked and named, the time, sound, a link to this moment, full screen, the
// keys' list), shown while the pointer moves, on a tap or on Tab and hidden after two idle
// seconds; the keys; touches (a tap shows or hides the bar, a double tap is full screen);
// the system's media keys and lock screen (Media Session); a hidden tab, which pauses the
// show and its music until it is shown again; and the show's page under the picture on an
// upright phone (the playing scene, the chapters, which seek, and the credits). Only the
// live show has them: the check hooks (?from=&to=, ?bench) never show the bar.
'use strict';

const IdleHideMs = 2000;
const DoubleTapMs = 350;
const KeySeekMs = 5000;   // the seek bar's arrow keys
const SnapPixels = 8;     // a seek this close to a slot's mark lands on the slot's start
const ProgramKeyCodes = { Escape: 27, ArrowLeft: 1, ArrowRight: 2, F3: 3 };

const controls = (() => {
  const stage = $('stage'), bar = $('controls'), seekBar = $('seek'), tip = $('seek-tip');
  const keyList = $('key-list'), toast = $('toast'), about = $('about');
  let hideTimer = 0, toastTimer = 0;
  let dragging = false;
  let lastTapAt = 0, lastPointerType = 'mouse';
  let volume = 1, muted = false;
  let addressAfterStep = false;  // a bar key moved the show: the address follows once it has
  let pauseWhenStarted = false;  // hidden before the show's first frame
  let pausedByHiding = false;
  let sessionSlot = null;
  let shownState = '';           // the bar's words as last written (see refresh)

  // --- showing and hiding the bar --------------------------------------------------------
  function showBar() {
    bar.classList.add('shown');
    stage.classList.remove('idle');
    clearTimeout(hideTimer);
    hideTimer = setTimeout(hideWhenIdle, IdleHideMs);
  }

  function hideWhenIdle() {
    if (dragging || !keyList.hidden) return showBar();
    hideBar();
  }

  function hideBar() {
    clearTimeout(hideTimer);
    bar.classList.remove('shown');
    stage.classList.add('idle');
  }

  // --- the show's state on the bar ------------------------------------------------------
  // Called every frame: the bar's words change only when the shown second or the pause does.
  function refresh() {
    const ms = show.timeMs(), paused = show.paused(), started = show.started();
    if (!dragging) $('seek-done').style.width = `${(100 * ms) / ShowLengthMs}%`;
    const state = `${clockText(ms)} ${paused} ${started}`;
    if (state === shownState) return;
    shownState = state;
    $('time').textContent = `${clockText(ms)} / ${clockText(ShowLengthMs)}`;
    seekBar.setAttribute('aria-valuenow', String(Math.floor(ms / 1000)));
    seekBar.setAttribute('aria-valuetext', `${clockText(ms)}, ${slotAt(ms).name}`);
    $('toggle').disabled = !started;
    $('toggle').classList.toggle('paused', paused);
    $('toggle').setAttribute('aria-label', paused ? 'Play' : 'Pause');
    showChapter(slotAt(ms));
    updateMediaSession(ms, paused);
  }

  function setPaused(paused) {
    show.setPaused(paused);
    pausedByHiding = false;
    if (paused) followInAddress(show.timeMs());
    refresh();
  }

  function seekTo(ms) {
    show.seek(ms);
    followInAddress(show.timeMs());
    refresh();
  }

  // --- the seek bar -----------------------------------------------------------------------
  function buildMarks() {
    const marks = $('seek-marks');
    if (marks.childElementCount) return;
    for (const slot of Slots) {
      const mark = document.createElement('span');
      mark.className = 'mark';
      mark.style.left = `${(100 * slot.startMs) / ShowLengthMs}%`;
      marks.append(mark);
    }
  }

  // The time under the pointer: a slot's start when a mark is within SnapPixels.
  function timeAtPointer(event) {
    const box = $('seek-track').getBoundingClientRect();
    const x = Math.min(Math.max(event.clientX - box.left, 0), box.width);
    const near = Slots.find((slot) => Math.abs((slot.startMs / ShowLengthMs) * box.width - x) <= SnapPixels);
    return near ? near.startMs : Math.round((x / box.width) * ShowLengthMs);
  }

  function showTip(ms) {
    tip.hidden = false;
    tip.textContent = `${slotAt(ms).name} · ${clockText(ms)}`;
    const box = seekBar.getBoundingClientRect();
    const x = (ms / ShowLengthMs) * $('seek-track').getBoundingClientRect().width;
    tip.style.left = `${Math.min(Math.max(x, tip.offsetWidth / 2), box.width - tip.offsetWidth / 2)}px`;
  }

  seekBar.addEventListener('pointerdown', (event) => {
    dragging = true;
    seekBar.setPointerCapture(event.pointerId);
    preview(timeAtPointer(event));
  });
  seekBar.addEventListener('pointermove', (event) => {
    if (dragging) preview(timeAtPointer(event));
    else if (event.pointerType === 'mouse') showTip(timeAtPointer(event));
  });
  seekBar.addEventListener('pointerup', (event) => {
    if (!dragging) return;
    dragging = false;
    seekTo(timeAtPointer(event));
    if (event.pointerType !== 'mouse') tip.hidden = true;
  });
  seekBar.addEventListener('pointercancel', () => { dragging = false; tip.hidden = true; });
  seekBar.addEventListener('pointerleave', () => { if (!dragging) tip.hidden = true; });

  function preview(ms) {
    $('seek-done').style.width = `${(100 * ms) / ShowLengthMs}%`;
    showTip(ms);
  }

  // Arrows move 5 s, Page Up and Page Down a slot, Home and End the show's ends.
  seekBar.addEventListener('keydown', (event) => {
    const ms = show.timeMs();
    const slotIndex = Slots.indexOf(slotAt(ms));
    const targets = {
      ArrowLeft: ms - KeySeekMs, ArrowDown: ms - KeySeekMs,
      ArrowRight: ms + KeySeekMs, ArrowUp: ms + KeySeekMs,
      PageDown: Slots[Math.max(slotIndex - (ms - Slots[slotIndex].startMs < 2000 ? 1 : 0), 0)].startMs,
      PageUp: Slots[Math.min(slotIndex + 1, Slots.length - 1)].startMs,
      Home: 0, End: ShowLengthMs - 1,
    };
    if (!(event.key in targets)) return;
    seekTo(targets[event.key]);
    showTip(show.timeMs());
    event.preventDefault();
  });
  seekBar.addEventListener('blur', () => { tip.hidden = true; });

  // --- the show's page under the picture (upright phones; style.css shows it) ---------------
  function buildChapters() {
    const list = $('chapters');
    if (list.childElementCount) return;
    for (const slot of Slots) {
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'chapter';
      const time = document.createElement('span');
      time.className = 'chapter-time';
      time.textContent = clockText(slot.startMs);
      button.append(time, slot.name);
      button.addEventListener('click', () => seekTo(slot.startMs));
      const item = document.createElement('li');
      item.append(button);
      list.append(item);
    }
  }

  function showChapter(slot) {
    $('now-scene').textContent = slot.name;
    $('chapters').querySelectorAll('.chapter').forEach((button, i) => {
      if (Slots[i] === slot) button.setAttribute('aria-current', 'true');
      else button.removeAttribute('aria-current');
    });
  }

  // --- the buttons --------------------------------------------------------------------------
  function applyVolume() {
    if (page.music) page.music.setVolume(muted ? 0 : volume);
    $('mute').classList.toggle('muted', muted || volume === 0);
    $('mute').setAttribute('aria-label', muted ? 'Sound on' : 'Mute');
    $('volume').value = String(Math.round(volume * 100));
  }

  function toggleMute() {
    muted = !muted;
    applyVolume();
  }

  async function copyMomentLink() {
    const ms = show.timeMs();
    const link = momentLink(ms);
    followInAddress(ms);
    try {
      await navigator.clipboard.writeText(link);
      say(`Link to ${clockText(ms, true)} copied`);
    } catch {
      say(`Link to this moment: ${link}`);
    }
  }

  function say(text) {
    toast.textContent = text;
    toast.hidden = false;
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => { toast.hidden = true; }, 4000);
  }

  function toggleKeyList(open = keyList.hidden) {
    keyList.hidden = !open;
    $('help').setAttribute('aria-expanded', String(open));
    if (open) showBar();
  }

  // Full screen where the page may have it; an iPhone gives it only to video elements
  // (no requestFullscreen on others): there the picture fills the window instead, the
  // show's page under it set aside.
  const canFullScreen = typeof document.documentElement.requestFullscreen === 'function';

  function toggleFullScreen() {
    if (!canFullScreen) return toggleFillWindow();
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }

  function toggleFillWindow(fill = !document.body.classList.contains('fill-window')) {
    document.body.classList.toggle('fill-window', fill);
    $('full-screen').setAttribute('aria-label', fill ? 'Leave full window' : 'Fill the window');
  }

  $('toggle').addEventListener('click', () => setPaused(!show.paused()));
  $('mute').addEventListener('click', toggleMute);
  $('volume').addEventListener('input', () => {
    volume = Number($('volume').value) / 100;
    muted = false;
    applyVolume();
  });
  $('copy-link').addEventListener('click', copyMomentLink);
  $('full-screen').addEventListener('click', toggleFullScreen);
  $('help').addEventListener('click', () => toggleKeyList());
  document.addEventListener('fullscreenchange', () => {
    $('full-screen').setAttribute('aria-label', document.fullscreenElement ? 'Leave full screen' : 'Full screen');
  });
  // A button clicked with the mouse gives its focus back, so that Space pauses after it.
  bar.addEventListener('click', (event) => {
    const button = event.target.closest('button');
    if (button && event.detail > 0) button.blur();
  });
  bar.addEventListener('focusin', showBar);

  // --- pointer and touch on the picture ------------------------------------------------------
  stage.addEventListener('pointermove', (event) => { if (event.pointerType === 'mouse') showBar(); });
  stage.addEventListener('pointerdown', (event) => { lastPointerType = event.pointerType; });
  $('screen').addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse') return showBar();
    const now = performance.now();
    if (now - lastTapAt < DoubleTapMs) {
      lastTapAt = 0;
      toggleFullScreen();
    } else {
      lastTapAt = now;
      if (bar.classList.contains('shown')) hideBar();
      else showBar();
    }
  });
  $('screen').addEventListener('dblclick', () => { if (lastPointerType === 'mouse') toggleFullScreen(); });

  // --- keys ----------------------------------------------------------------------------------
  const PageKeys = {
    ' ': () => setPaused(!show.paused()),
    f: toggleFullScreen, F: toggleFullScreen,
    m: toggleMute, M: toggleMute,
    c: copyMomentLink, C: copyMomentLink,
    '?': () => toggleKeyList(),
  };

  document.addEventListener('keydown', (event) => {
    if (!live || event.defaultPrevented || event.ctrlKey || event.altKey || event.metaKey) return;
    const onButton = event.target instanceof Element && event.target.closest('#controls button, #about button');
    if (onButton && (event.key === ' ' || event.key === 'Enter')) return;  // the focused button's
    if (event.target === $('volume') && event.key.startsWith('Arrow')) return;
    if (event.key === 'Tab' || bar.contains(event.target)) showBar();
    if (event.key === 'Tab') return;
    if (event.key === 'Escape' && !keyList.hidden) {
      toggleKeyList(false);
      event.preventDefault();
      return;
    }
    if (event.key in PageKeys) {
      PageKeys[event.key]();
      if (event.key === ' ') showBar();
      event.preventDefault();
      return;
    }
    const code = ProgramKeyCodes[event.key] ?? (event.key.length === 1 ? event.key.charCodeAt(0) : 0);
    if (code === 0 || code > 127) return;
    if (code === ProgramKeyCodes.ArrowLeft || code === ProgramKeyCodes.ArrowRight) {
      addressAfterStep = true;
      showBar();
    }
    keyQueue.push(code);
    event.preventDefault();
  });

  // --- a hidden tab ----------------------------------------------------------------------------
  // Hidden: the show and its music pause (once the show has begun); shown again: they go on
  // from where they were, unless they had been paused before.
  function matchVisibility() {
    if (document.hidden) {
      if (!pauseWhenStarted || !show.started()) return;
      pauseWhenStarted = false;
      if (show.paused()) return;
      show.setPaused(true);
      pausedByHiding = true;
    } else {
      pauseWhenStarted = false;
      if (pausedByHiding) show.setPaused(false);
      pausedByHiding = false;
    }
    refresh();
  }

  document.addEventListener('visibilitychange', () => {
    if (!live) return;
    pauseWhenStarted = document.hidden;
    matchVisibility();
  });

  // --- Media Session: the system's play, pause and seek keys, the lock screen ------------------
  const mediaSession = 'mediaSession' in navigator ? navigator.mediaSession : null;

  function updateMediaSession(ms, paused) {
    if (!mediaSession) return;
    const slot = slotAt(ms);
    if (slot !== sessionSlot) {
      sessionSlot = slot;
      mediaSession.metadata = new MediaMetadata({
        title: slot.name, artist: 'tewsel team', album: 'hollowmere',
        artwork: [{ src: 'poster.webp', sizes: '640x480', type: 'image/webp' }],
      });
    }
    mediaSession.playbackState = paused ? 'paused' : 'playing';
    mediaSession.setPositionState({ duration: ShowLengthMs / 1000, playbackRate: 1, position: Math.min(ms, ShowLengthMs) / 1000 });
  }

  function slotStep(direction) {
    const index = Slots.indexOf(slotAt(show.timeMs())) + direction;
    seekTo(Slots[Math.min(Math.max(index, 0), Slots.length - 1)].startMs);
  }

  if (mediaSession) {
    const handlers = {
      play: () => setPaused(false),
      pause: () => setPaused(true),
      seekto: (details) => seekTo(details.seekTime * 1000),
      seekbackward: (details) => seekTo(show.timeMs() - (details.seekOffset ?? 10) * 1000),
      seekforward: (details) => seekTo(show.timeMs() + (details.seekOffset ?? 10) * 1000),
      previoustrack: () => slotStep(-1),
      nexttrack: () => slotStep(1),
    };
    for (const [action, handler] of Object.entries(handlers)) {
      try {
        mediaSession.setActionHandler(action, (details) => { if (live) handler(details); });
      } catch { /* not offered here */ }
    }
  }

  // --- entering and leaving the show ---------------------------------------------------------
  function enterShow() {
    buildMarks();
    buildChapters();
    stage.hidden = false;
    about.hidden = false;
    if (!canFullScreen) toggleFillWindow(false);
    bar.hidden = false;
    pauseWhenStarted = document.hidden;
    pausedByHiding = false;
    sessionSlot = null;
    shownState = '';
    applyVolume();
    showBar();
    refresh();
  }

  function leaveShow() {
    if (document.fullscreenElement) document.exitFullscreen();
    document.body.classList.remove('fill-window');
    hideBar();
    bar.hidden = true;
    stage.hidden = true;
    about.hidden = true;
    toggleKeyList(false);
    toast.hidden = true;
    if (mediaSession) mediaSession.playbackState = 'none';
  }

  function afterStep() {
    if (addressAfterStep && show.started()) {
      addressAfterStep = false;
      followInAddress(show.timeMs());
    }
    matchVisibility();
    refresh();
  }

  return { enterShow, leaveShow, afterStep };
})();
