"""The performance figures of scripts/perf: measured (measure) and turned
into side-by-side ratios against their targets (report)."""
