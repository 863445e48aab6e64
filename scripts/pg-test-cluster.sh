#!/usr/bin/env bash
# A throw-away PostgreSQL cluster for the backend's tests and load runs.
#   pg-test-cluster.sh start STATE   initdb + start; writes the connection URL to STATE/url
#   pg-test-cluster.sh stop STATE    stops it and removes its scratch folder
# Data and socket live in a scratch folder under /tmp (reachable by any user, whatever the
# checkout's permissions); no TCP port is opened. The server refuses to run as root, so as
# root the cluster belongs to the system user orbit-pg, made here when missing.
# ORBIT_PG_DURABLE=1 keeps the server's own durability settings (for load figures); otherwise
# fsync is off, as nothing here outlives the run.
set -euo pipefail
cmd="${1:-}"
state="${2:-}"
[[ ( "$cmd" == start || "$cmd" == stop ) && -n "$state" ]] || {
  echo "usage: $0 start|stop STATE_DIR" >&2
  exit 2
}
bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
user=orbit-pg
as_owner=()
if [[ $(id -u) -eq 0 ]]; then
  as_owner=(runuser -u "$user" --)
else
  user="$(id -un)"
fi

stop() {
  [[ -f "$state/scratch" ]] || return 0
  local scratch
  scratch="$(cat "$state/scratch")"
  if [[ -f "$scratch/data/postmaster.pid" ]]; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$scratch/data" -m immediate -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$scratch" "$state/scratch" "$state/url"
}

if [[ "$cmd" == stop ]]; then
  stop
  exit 0
fi

mkdir -p "$state"
stop
if [[ ! -x "$bin/initdb" ]]; then
  echo "PostgreSQL server not installed (no /usr/lib/postgresql/*/bin/initdb): its store goes untested"
  exit 0
fi
if [[ $(id -u) -eq 0 ]] && ! id "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
fi
scratch="$(mktemp -d /tmp/orbit-pg.XXXXXX)"
echo "$scratch" >"$state/scratch"
[[ $(id -u) -eq 0 ]] && chown "$user" "$scratch"

settings="-c listen_addresses='' -k $scratch -c max_connections=300"
if [[ "${ORBIT_PG_DURABLE:-0}" != 1 ]]; then
  settings+=" -c fsync=off -c synchronous_commit=off -c full_page_writes=off"
fi
if ! "${as_owner[@]}" "$bin/initdb" -D "$scratch/data" -U "$user" --auth=trust --no-sync \
  -E UTF8 --locale=C.UTF-8 >"$scratch/initdb.log" 2>&1; then
  cat "$scratch/initdb.log" >&2
  exit 1
fi
if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$scratch/data" -l "$scratch/server.log" -w -t 60 \
  -o "$settings" start >/dev/null; then
  cat "$scratch/server.log" >&2
  exit 1
fi
echo "postgresql:///postgres?host=$scratch&user=$user" >"$state/url"
echo "PostgreSQL test cluster: $(cat "$state/url")"
