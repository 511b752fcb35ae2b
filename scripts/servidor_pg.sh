#!/usr/bin/env bash
# Sourced by the test command: starts a throw-away PostgreSQL server on
# 127.0.0.1 and a free port, exports PRUEBA_PG_PUERTO and PRUEBA_PG_USUARIO for
# the tests, and stops it (removing its data) when the sourcing shell exits.
# initdb refuses to run as root, so as root the server runs as "postgres".
#
# The superuser "postgres" is trusted; every other role signs in with its
# password (SCRAM), as an operator's role does on a lab's server. The server
# speaks TLS with a certificate for 127.0.0.1 signed by a throw-away
# authority made here, whose certificate is PRUEBA_PG_CA.

pg_bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
pg_datos=$(mktemp -d /tmp/harina-pg.XXXXXX)
chmod 755 "$pg_datos"
como=()
if [[ $(id -u) -eq 0 ]]; then
  chown postgres: "$pg_datos"
  como=(runuser -u postgres --)
fi

pg_puerto=55432
while (echo >"/dev/tcp/127.0.0.1/$pg_puerto") 2>/dev/null; do pg_puerto=$((pg_puerto + 1)); done

"${como[@]}" "$pg_bin/initdb" -D "$pg_datos/datos" -U postgres -A trust -E UTF8 --no-locale \
  --auth-host=scram-sha-256 >/dev/null
cat >"$pg_datos/datos/pg_hba.conf" <<HBA
local all postgres trust
host all postgres 127.0.0.1/32 trust
local all all scram-sha-256
host all all 127.0.0.1/32 scram-sha-256
HBA

# The authority and the server's certificate (subject alternative name
# 127.0.0.1, so that verify-full holds for the address the tests use).
pg_tls="$pg_datos/tls"
mkdir -p "$pg_tls"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Autoridad de prueba" \
  -keyout "$pg_tls/ca.key" -out "$pg_tls/ca.crt" >/dev/null 2>&1
openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
  -keyout "$pg_tls/servidor.key" -out "$pg_tls/servidor.csr" >/dev/null 2>&1
printf 'subjectAltName=IP:127.0.0.1\n' >"$pg_tls/ext.cnf"
openssl x509 -req -in "$pg_tls/servidor.csr" -CA "$pg_tls/ca.crt" -CAkey "$pg_tls/ca.key" \
  -CAcreateserial -days 2 -extfile "$pg_tls/ext.cnf" -out "$pg_tls/servidor.crt" >/dev/null 2>&1
cp "$pg_tls/servidor.crt" "$pg_tls/servidor.key" "$pg_datos/datos/"
chmod 600 "$pg_datos/datos/servidor.key"
chmod 644 "$pg_tls/ca.crt"
[[ $(id -u) -eq 0 ]] && chown -R postgres: "$pg_datos/datos"

"${como[@]}" "$pg_bin/pg_ctl" -D "$pg_datos/datos" -l "$pg_datos/registro.txt" -w \
  -o "-c listen_addresses=127.0.0.1 -p $pg_puerto -k $pg_datos -c fsync=off -c ssl=on \
-c ssl_cert_file=servidor.crt -c ssl_key_file=servidor.key" start >/dev/null

detener_pg() {
  "${como[@]}" "$pg_bin/pg_ctl" -D "$pg_datos/datos" -m fast -w stop >/dev/null 2>&1 || true
  rm -rf "$pg_datos"
}
trap detener_pg EXIT

export PRUEBA_PG_PUERTO=$pg_puerto
export PRUEBA_PG_USUARIO=postgres
export PRUEBA_PG_CA="$pg_tls/ca.crt"
echo "PostgreSQL de prueba en 127.0.0.1:$pg_puerto"
