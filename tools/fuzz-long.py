#!/usr/bin/env python3
"""Runs every fuzz target of a built fuzz tree for a while each and prints a table.

    tools/fuzz-long.py BUILD/fuzz [SECONDS] [JOBS]

Each target runs the command its short CTest run has (its seed folders, seeds and
options), for SECONDS (default 600) instead of a fixed number of executions, with a seed of
libFuzzer's choosing, JOBS targets at a time (default: one per core). What a run finds new
is kept in BUILD/fuzz/corpus/<target>, which the next long run reads again (the short runs
of `make test` never do), a finding (crash, sanitizer report, leak, time-out, memory
blow-up) in BUILD/fuzz/findings/<target>/ and its log in BUILD/fuzz/long/<target>.log. A run
ends at its first finding; keep the finding in the target's committed corpus with its fix.
Exits non-zero when any target found something.
"""
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys
import time


def targets(tree):
    out = subprocess.run(["ctest", "--test-dir", str(tree), "--show-only=json-v1"],
                         check=True, capture_output=True, text=True).stdout
    for test in json.loads(out)["tests"]:
        command = test.get("command") or []
        if not command or pathlib.Path(command[0]).name != "fuzz-short.sh":
            continue  # not a fuzz run
        env = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                env.update(v.split("=", 1) for v in prop["value"])
        yield test["name"], command, env


def run(tree, name, command, env, seconds):
    log = tree / "long" / f"{name}.log"
    log.parent.mkdir(parents=True, exist_ok=True)
    # The short run's command without its wrapper, seed and count; its first folder (the
    # short run's scratch) becomes the long runs' own corpus.
    args = [command[1], f"-max_total_time={seconds}", "-print_final_stats=1"]
    output = True
    for a in command[2:]:
        if a.startswith("-seed=") or a.startswith("-runs=") or a.startswith("-reload="):
            continue
        if output and not a.startswith("-"):
            a, output = str(tree / "corpus" / name), False
            pathlib.Path(a).mkdir(parents=True, exist_ok=True)
        args.append(a)
    started = time.monotonic()
    with open(log, "w") as out:
        code = subprocess.run(args, stdout=out, stderr=subprocess.STDOUT,
                              env={**os.environ, **env}, cwd=tree).returncode
    return name, code, time.monotonic() - started, log.read_text(errors="replace")


def summary(name, code, elapsed, text):
    stat = dict(re.findall(r"^stat::(\w+):\s*(\d+)", text, re.M))
    covs = re.findall(r"\bcov: (\d+) ft: (\d+)", text)
    inited = re.search(r"INITED cov: (\d+) ft: (\d+)", text)
    start = inited.groups() if inited else (covs[0] if covs else ("0", "0"))
    end = covs[-1] if covs else start
    artifacts = re.findall(r"Test unit written to (\S+)", text)
    kind = re.search(r"^SUMMARY: (\S+)", text, re.M) or re.search(r"ERROR: libFuzzer: ([\w-]+)",
                                                                 text)
    found = bool(artifacts) or code != 0
    return {
        "target": name,
        "seconds": int(elapsed),
        "executions": int(stat.get("number_of_executed_units", 0)),
        "coverage": f"{start[0]} -> {end[0]} (+{int(end[0]) - int(start[0])})",
        "features": f"+{int(end[1]) - int(start[1])}",
        "new inputs": int(stat.get("new_units_added", 0)),
        "findings": (f"1: {kind.group(1) if kind else f'exit {code}'}" if found else "0"),
        "artifacts": artifacts,
    }


def main():
    tree = pathlib.Path(sys.argv[1]).resolve()
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 600
    jobs = int(sys.argv[3]) if len(sys.argv) > 3 else os.cpu_count() or 1
    todo = list(targets(tree))
    if not todo:
        sys.exit(f"no fuzz targets in {tree}: build it first (make fuzz)")
    print(f"fuzzing {len(todo)} targets for {seconds} s each, {jobs} at a time "
          f"(about {len(todo) * seconds // jobs // 60} min)", flush=True)
    rows = []
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        runs = [pool.submit(run, tree, n, c, e, seconds) for n, c, e in todo]
        for done in concurrent.futures.as_completed(runs):
            row = summary(*done.result())
            rows.append(row)
            print(f"  {row['target']}: {row['executions']} executions, "
                  f"findings {row['findings']}", flush=True)
    rows.sort(key=lambda r: r["target"])
    columns = ["target", "seconds", "executions", "coverage", "features", "new inputs",
               "findings"]
    print()
    print("| " + " | ".join(columns) + " |")
    print("|" + "|".join("---" for _ in columns) + "|")
    for r in rows:
        print("| " + " | ".join(str(r[c]) for c in columns) + " |")
    found = [r for r in rows if r["findings"] != "0"]
    for r in found:
        print(f"{r['target']}: see {tree}/long/{r['target']}.log; "
              f"kept: {', '.join(r['artifacts']) or 'no input'}")
    print(f"{len(rows)} targets, {sum(r['executions'] for r in rows)} executions, "
          f"{len(found)} with findings")
    sys.exit(1 if found else 0)


if __name__ == "__main__":
    main()
