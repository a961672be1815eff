#!/usr/bin/python3
# Counts the show's flashes, as broadcasters' photosensitivity guidance counts them: a
# flash is a frame whose mean brightness (through the frame's palette, 0..255) differs from
# the frame before by more than a tenth of the range; a second of the show with more than
# three flashes is one to warn about. The native player renders the whole show (--frames,
# one run so that every frame carries its real afterimage) while this script reads each
# frame once the next one exists and deletes it, so the disk never holds more than a few.
#   tests/web/count_flashes.py [PLAYER [DATA]]   (default build/hollowmere, build/content)
# Needs python3-pil. Prints the seconds with more than three flashes and a summary line.
import collections
import os
import subprocess
import sys
import tempfile
import time

from PIL import Image

FlashStep = 255 / 10   # a change of mean brightness larger than this is a flash
MostPerSecond = 3
WritingAtOnce = 8      # frames the player may have open at once


def mean_brightness(path):
    with Image.open(path) as image:
        counts = image.histogram()  # of palette indices for an indexed PNG
        palette = image.getpalette()
    grey = [sum(palette[3 * i:3 * i + 3]) / 3 for i in range(256)]
    return sum(n * grey[i] for i, n in enumerate(counts[:256])) / sum(counts[:256])


def frame_time(name):
    return int(name[len('frame-'):-len('.png')])


def frames_as_rendered(player, data, folder):
    """Yields (show time, mean brightness) of every frame while the player renders them."""
    process = subprocess.Popen([player, '--data', data, '--frames', folder], stderr=subprocess.DEVNULL)
    done = set()
    while True:
        finished = process.poll() is not None
        names = sorted((n for n in os.listdir(folder) if n.endswith('.png') and n not in done), key=frame_time)
        # The newest few may still be being written (by the player's worker threads, in any order).
        ready = names if finished else names[:-WritingAtOnce]
        for name in ready:
            path = os.path.join(folder, name)
            yield frame_time(name), mean_brightness(path)
            os.remove(path)
            done.add(name)
        if finished:
            if process.returncode != 0:
                sys.exit(f'count_flashes: {player} --frames failed (exit {process.returncode})')
            return
        if not ready:
            time.sleep(0.05)


def main():
    player = sys.argv[1] if len(sys.argv) > 1 else 'build/hollowmere'
    data = sys.argv[2] if len(sys.argv) > 2 else 'build/content'
    per_second = collections.Counter()
    biggest = collections.defaultdict(float)
    previous = None
    frames = 0
    with tempfile.TemporaryDirectory() as folder:
        for show_time, mean in frames_as_rendered(player, data, folder):
            frames += 1
            if previous is not None:
                change = abs(mean - previous)
                second = show_time // 1000
                biggest[second] = max(biggest[second], change)
                if change > FlashStep:
                    per_second[second] += 1
            previous = mean
    over = sorted(s for s, n in per_second.items() if n > MostPerSecond)
    for second in over:
        print(f'{second // 60}:{second % 60:02d}  {per_second[second]} flashes (largest change {biggest[second]:.1f})')
    print(f'{frames} frames; {sum(per_second.values())} flashes in {len(per_second)} seconds; '
          f'{len(over)} seconds with more than {MostPerSecond}; at most {max(per_second.values(), default=0)} in a second')


if __name__ == '__main__':
    main()
