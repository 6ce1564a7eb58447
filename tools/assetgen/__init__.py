"""Glowday's asset generator: placeholder pictures, scene files, particle files and sounds
from the human-readable sources in assets/. Standard library only; run with /usr/bin/python3.
"""
