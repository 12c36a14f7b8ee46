#!/usr/bin/env python3
"""How long a player who listens takes to hear each question, against each time setting.

Speaks every question of the built-in volume with its four answers through espeak-ng at its
default rate (175 words a minute), the voice behind Orca and speech-dispatcher on Debian, and
measures each one from the start of the recording to the end of its last sound. For every time
setting it then prints when the countdown takes its first step, when the time runs out, and
what is left of the longest question's time and bonus once it has been heard.

    spoken_questions.py VANTABORNE_VOLUME [--with-words]

VANTABORNE_VOLUME is the volume tool (build/default/tools/vantaborne-volume), whose `export`
gives the built-in questions. --with-words measures also what the reading mode says around a
question: its category before it and the prompt after the answers.
"""

import argparse
import array
import os
import statistics
import subprocess
import sys
import tempfile
import tomllib
import wave

TICKS_PER_SECOND = 18.2
TIME_FACTORS = (1, 2, 4, 10)
# A sample louder than this is sound; the quiet after the last one is the recording's tail.
SOUND_LEVEL = 300


def timer_interval(seconds):
    """The time a timer interval of whole `seconds` takes: 18 ticks a second, one more in five."""
    return (18 * seconds + round(seconds / 5)) / TICKS_PER_SECOND


def spoken_length(text, folder):
    """Seconds from the start of espeak-ng's recording of `text` to the end of its last sound."""
    path = os.path.join(folder, "spoken.wav")
    subprocess.run(["espeak-ng", "-w", path, text], check=True)
    with wave.open(path) as recording:
        rate = recording.getframerate()
        if recording.getsampwidth() != 2 or recording.getnchannels() != 1:
            sys.exit("espeak-ng wrote something other than 16-bit mono")
        samples = array.array("h", recording.readframes(recording.getnframes()))
    last = max((i for i, s in enumerate(samples) if abs(s) > SOUND_LEVEL), default=0)
    return (last + 1) / rate


def question_text(question, with_words):
    lines = question["question"]
    asked = " ".join(lines) if isinstance(lines, list) else lines
    answers = " ".join(f"{n}. {answer}." for n, answer in enumerate(question["answers"], 1))
    text = f"{asked} {answers}"
    if with_words:
        text = f"Category: {question['category']}. {text} Enter Answer, 1 to 4."
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("volume_tool")
    parser.add_argument("--with-words", action="store_true")
    arguments = parser.parse_args()

    exported = subprocess.run([arguments.volume_tool, "export"], check=True,
                              capture_output=True).stdout
    questions = tomllib.loads(exported.decode("utf-8"))["question"]
    with tempfile.TemporaryDirectory() as folder:
        lengths = [(spoken_length(question_text(q, arguments.with_words), folder), n, q)
                   for n, q in enumerate(questions, 1)]
    lengths.sort(key=lambda entry: entry[0])
    longest, number, question = lengths[-1]
    heard = [length for length, _, _ in lengths]

    print(f"espeak-ng at its default rate, {len(heard)} questions with their four answers"
          + (", the category and the prompt" if arguments.with_words else ""))
    print(f"  median {statistics.median(heard):.1f} s, longest {longest:.1f} s "
          f"(question {number}: \"{question_text(question, arguments.with_words)}\")")
    print()
    print("time     first step  time out  longest heard with   bonus left   questions heard before")
    print("setting  after (s)   after (s) (s left to answer)   when heard   time out    first step")
    for factor in TIME_FACTORS:
        first = timer_interval(4 * factor)
        step = timer_interval(factor)
        expiry = first + 9 * step
        steps_taken = 0 if longest < first else 1 + int((longest - first) // step)
        bonus = 100 - 10 * steps_taken if longest < expiry else 0
        name = "standard" if factor == 1 else f"x{factor}"
        in_time = sum(1 for length in heard if length < expiry)
        unhurried = sum(1 for length in heard if length < first)
        print(f"{name:8} {first:10.1f} {expiry:9.1f}  {expiry - longest:+18.1f}  "
              f"{bonus:11d}  {in_time:7d} of {len(heard)}  {unhurried:5d} of {len(heard)}")


if __name__ == "__main__":
    main()
