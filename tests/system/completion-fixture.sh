# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the completion tests: a home with a folder whose name has a blank, and a stand-in
# action-companion-cli in "$scratch/bin" whose `list` names two mounted cameras.
mkdir -p "$scratch/bin" "$scratch/home/my camera"
cat >"$scratch/bin/action-companion-cli" <<'LIST'
#!/bin/sh
[ "$1" = list ] && printf '%s\t%s\t%s\n' FOLDER LABEL FREE /media/me/CAM1 CAM1 '1 GB' \
    /media/me/RIG2 RIG2 '2 GB'
LIST
chmod +x "$scratch/bin/action-companion-cli"
