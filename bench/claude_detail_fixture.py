#!/usr/bin/env python3
"""Writes the session log the detail benchmark reads.

Usage: claude_detail_fixture.py OUT.jsonl [LINES] [BIG_LINE_MB]

A log of LINES lines (30,000 by default) of about 50 MB: user and assistant
lines with text and tool parts, two of them carrying a single text of
BIG_LINE_MB megabytes (10 by default), and a subagent folder beside it with
three meta files.
"""
import json
import os
import sys


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 30000
    big = int(sys.argv[3]) if len(sys.argv) > 3 else 10
    filler = ("The build fails on the second run because the cache key ignores the compiler flags. " * 12)[:960]
    os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
    with open(out, "w", encoding="utf-8") as log:
        for i in range(count):
            stamp = "2026-03-%02dT%02d:%02d:%02d.%03dZ" % (1 + i % 28, i % 24, i % 60, (i * 7) % 60, i % 1000)
            if i in (count // 3, 2 * count // 3):
                text = ("x" * 1023 + "\n") * (big * 1024)
                line = {"type": "assistant", "timestamp": stamp,
                        "message": {"model": "claude-opus-4-6", "content": [{"type": "text", "text": text}],
                                    "usage": {"input_tokens": 1200, "output_tokens": 300}}}
            elif i % 2 == 0:
                line = {"type": "user", "timestamp": stamp, "slug": "bench-session", "gitBranch": "main",
                        "message": {"role": "user", "content": filler}}
            else:
                line = {"type": "assistant", "timestamp": stamp,
                        "message": {"model": "claude-sonnet-4-6",
                                    "content": [{"type": "text", "text": filler[:600]},
                                                {"type": "tool_use", "id": "toolu_%d" % i, "name": "Bash",
                                                 "description": "Run the build", "input": {"command": "make"}}],
                                    "usage": {"input_tokens": 1200 + i, "output_tokens": 300,
                                              "cache_read_input_tokens": 4000}}}
            log.write(json.dumps(line, separators=(",", ":")) + "\n")
    agents = os.path.join(os.path.splitext(out)[0], "subagents")
    os.makedirs(agents, exist_ok=True)
    for n, kind in enumerate(["Explore", "Plan", "general-purpose"]):
        with open(os.path.join(agents, "agent-%d.meta.json" % n), "w", encoding="utf-8") as meta:
            json.dump({"agentType": kind, "description": "Bench agent %d" % n}, meta)


if __name__ == "__main__":
    main()
