#!/bin/sh
# Runs a program on a virtual display of its own. Each run starts its search for a free display
# at a number derived from its process id, so runs in parallel (other build folders, CI jobs)
# do not race for the same display. The screen holds the widest window a test opens (1080 x 960)
# whole: GL leaves pixels off the screen undefined.
exec xvfb-run -a -n $((100 + $$ % 800)) -e /dev/stderr -s "-screen 0 1280x1080x24" "$@"
