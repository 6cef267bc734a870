# A Slurm cluster of one node on this machine, for the cluster check and
# the cluster figures: source this file, then
#
#   slurm_start     munged, slurmctld and slurmd as root, from a slurm.conf
#                   made here (this machine's processors as one node), each
#                   with its own socket, free ports and folders in the
#                   scratch folder $slurm_work, so that several clusters on
#                   one machine never meet; SLURM_CONF names it for the
#                   commands; $slurm_controller_port, $slurm_node_port and
#                   $slurm_cpus say what started. Everything is stopped and
#                   the folder removed when the shell exits.
#
# The caller defines skip MESSAGE (not root, Slurm missing or not
# starting), which must end the shell.
export PATH="$PATH:/usr/sbin:/sbin"

slurm_stop_pid() { # the daemon of a pid file: TERM, then KILL after 5 s
    local pid i
    [ -s "$1" ] || return 0
    pid="$(cat "$1")"
    kill -TERM "$pid" 2> /dev/null || return 0
    for i in $(seq 50); do kill -0 "$pid" 2> /dev/null || return 0; sleep 0.1; done
    kill -KILL "$pid" 2> /dev/null || true
}

# The jobs, the controller and the node daemon, munged: by their own pid
# files, nothing else; then the folder.
slurm_stop() {
    [ -n "${slurm_work:-}" ] || return 0
    if [ -s "$slurm_work/slurmctld.pid" ]; then
        local jobs i
        jobs="$(squeue -h -o %F 2> /dev/null | sort -u | tr '\n' ' ')"
        [ -z "${jobs// /}" ] || scancel $jobs 2> /dev/null || true
        for i in $(seq 50); do
            [ -z "$(squeue -h -o %i 2> /dev/null)" ] && break
            sleep 0.2
        done
    fi
    # The controller and the node take a second or two each: both at once.
    slurm_stop_pid "$slurm_work/slurmctld.pid" &
    slurm_stop_pid "$slurm_work/slurmd.pid"
    wait
    slurm_stop_pid "$slurm_work/munge/munged.pid"
    rm -rf "$slurm_work"
    slurm_work=""
}

# Ports no one listens on now.
slurm_free_port() {
    local port listening
    listening=" $(for table in /proc/net/tcp /proc/net/tcp6; do
        [ -r "$table" ] && tail -n +2 "$table"
    done | while read -r _ local _ state _; do
        [ "$state" != 0A ] || echo $((16#${local##*:}))
    done | tr '\n' ' ') "
    while :; do
        port=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
        [[ "$listening" == *" $port "* ]] || { echo "$port"; return; }
    done
}

slurm_write_conf() { # CONTROLLER_PORT NODE_PORT
    local work="$slurm_work"
    cat > "$SLURM_CONF" <<CONF
# A one-node cluster for Kelvo's checks; everything in $work.
ClusterName=kelvo$$
SlurmctldHost=$(hostname -s)(127.0.0.1)
SlurmctldPort=$1
SlurmdPort=$2
SlurmUser=root
SlurmdUser=root
AuthType=auth/munge
AuthInfo=socket=$work/munge/socket
CredType=cred/munge
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/log/slurmctld.log
SlurmdLogFile=$work/log/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
JobCompType=jobcomp/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
ReturnToService=2
MpiDefault=none
NodeName=kelvo NodeAddr=127.0.0.1 NodeHostname=$(hostname -s) CPUs=$slurm_cpus State=UNKNOWN
PartitionName=local Nodes=kelvo Default=YES MaxTime=INFINITE State=UP
CONF
}

slurm_start() {
    [ "$(id -u)" -eq 0 ] || skip "slurmd must run as root (this is uid $(id -u))"
    local program
    for program in munged mungekey slurmctld slurmd sbatch squeue scancel sinfo; do
        command -v "$program" > /dev/null ||
            skip "$program is not installed (scripts/install-deps.sh cluster)"
    done
    slurm_work="$(mktemp -d /tmp/kelvo-cluster.XXXXXX)"
    trap slurm_stop EXIT
    export SLURM_CONF="$slurm_work/slurm.conf"
    # munged wants every folder above its socket searchable by all.
    chmod 755 "$slurm_work"
    mkdir -p "$slurm_work/munge" "$slurm_work/state" "$slurm_work/spool" "$slurm_work/log"
    chmod 755 "$slurm_work/munge"
    # Step 1. munged with a key of its own.
    mungekey --create --keyfile="$slurm_work/munge/munge.key" > /dev/null 2>&1 ||
        skip "mungekey cannot make a key"
    munged --socket="$slurm_work/munge/socket" --key-file="$slurm_work/munge/munge.key" \
        --pid-file="$slurm_work/munge/munged.pid" --log-file="$slurm_work/munge/munged.log" \
        --seed-file="$slurm_work/munge/munged.seed" 2> "$slurm_work/munge/start.err" ||
        skip "munged does not start: $(cat "$slurm_work/munge/start.err")"
    # Step 2. The controller and the node on free ports; tried again on
    # others should another cluster have taken them meanwhile.
    slurm_cpus="$(nproc)"
    local attempt i up=""
    for attempt in 1 2 3 4 5; do
        slurm_controller_port="$(slurm_free_port)"
        slurm_node_port="$(slurm_free_port)"
        [ "$slurm_controller_port" = "$slurm_node_port" ] && continue
        slurm_write_conf "$slurm_controller_port" "$slurm_node_port"
        slurmctld -f "$SLURM_CONF" 2> "$slurm_work/log/slurmctld.err" || true
        slurmd -f "$SLURM_CONF" -N kelvo 2> "$slurm_work/log/slurmd.err" || true
        for i in $(seq 100); do
            if [ "$(sinfo -h -n kelvo -o %T 2> /dev/null)" = idle ]; then up=yes; break; fi
            sleep 0.2
        done
        [ -n "$up" ] && return 0
        slurm_stop_pid "$slurm_work/slurmctld.pid"
        slurm_stop_pid "$slurm_work/slurmd.pid"
        rm -rf "$slurm_work/state" "$slurm_work/spool"
        mkdir "$slurm_work/state" "$slurm_work/spool"
    done
    skip "Slurm does not start: $(tail -q -n 2 "$slurm_work"/log/* 2> /dev/null | tr '\n' ' ')"
}
