#!/bin/sh
# Makes the sandbox server's test certificates into the given folder:
#   ca.pem / ca.key              the test CA
#   server.pem / server.key      127.0.0.1, localhost and the sandbox's ".test" names,
#                                signed by the test CA
#   expired.pem                  the same key, signed by the CA, validity ended in 2020
#   notyetvalid.pem              the same key, signed by the CA, valid from 2090
#   selfsigned.pem / .key        the same names, self-signed (not from the CA)
#   server.pin, selfsigned.pin   base64 SHA-256 of the SubjectPublicKeyInfo
#   login.pem / .der / .key      the account server's 1024-bit login certificate (its key
#                                encrypts passwords in 116-byte pieces), signed by the test CA
#   login-expired.pem            the same key, signed by the CA, validity ended in 2020
#   login-selfsigned.pem         the same key, self-signed
#   login.pin                    base64 SHA-256 of its SubjectPublicKeyInfo
# The ".test" names (a reserved domain that never resolves): the account hosts under
# acct.sandbox.test, which a wildcard covers one label deep, and the payment host.
# The keys are test keys made on the build machine; they never leave the build folder.
set -eu
out="$1"
openssl=${OPENSSL:-openssl}
tmp="$out/tmp.$$"
rm -rf "$tmp"
mkdir -p "$out" "$tmp/newcerts"
umask 077
cd "$tmp"

names="IP:127.0.0.1,DNS:localhost,DNS:passport.acct.sandbox.test,DNS:mobile-login.acct.sandbox.test,DNS:portrait.acct.sandbox.test,DNS:static.acct.sandbox.test,DNS:statistics.acct.sandbox.test,DNS:*.acct.sandbox.test,DNS:payment.sandbox.test"

cat > server.ext <<EXT
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=$names
EXT

cat > ca.cnf <<CNF
[ ca ]
default_ca = sandbox
[ sandbox ]
dir = .
database = index.txt
new_certs_dir = newcerts
serial = serial
default_md = sha256
policy = anything
unique_subject = no
copy_extensions = none
[ anything ]
commonName = supplied
[ server_ext ]
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=$names
[ login_ext ]
basicConstraints=CA:FALSE
keyUsage=critical,keyEncipherment,dataEncipherment
CNF
: > index.txt
echo 1000 > serial

q() { "$openssl" "$@" >/dev/null 2>&1 || { echo "openssl $* failed" >&2; "$openssl" "$@"; exit 1; }; }

q req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 -sha256 \
  -subj "/CN=Sandbox Test CA/O=Sandbox" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
q req -newkey rsa:2048 -nodes -keyout server.key -out server.csr -subj "/CN=127.0.0.1/O=Sandbox"
q x509 -req -in server.csr -CA ca.pem -CAkey ca.key -set_serial 2 -out server.pem -days 825 \
  -sha256 -extfile server.ext
q ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -in server.csr -out expired.pem \
  -startdate 20200101000000Z -enddate 20200201000000Z -extensions server_ext -notext
q ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -in server.csr -out notyetvalid.pem \
  -startdate 20900101000000Z -enddate 20910101000000Z -extensions server_ext -notext
q req -x509 -newkey rsa:2048 -nodes -keyout selfsigned.key -out selfsigned.pem -days 825 -sha256 \
  -subj "/CN=127.0.0.1/O=Elsewhere" -addext "subjectAltName=$names"

# The login certificate: a 1024-bit key, as the account server's password encryption uses.
cat > login.ext <<'EXT'
basicConstraints=CA:FALSE
keyUsage=critical,keyEncipherment,dataEncipherment
EXT
q req -newkey rsa:1024 -nodes -keyout login.key -out login.csr -subj "/CN=Sandbox Account Login/O=Sandbox"
q x509 -req -in login.csr -CA ca.pem -CAkey ca.key -set_serial 3 -out login.pem -days 825 -sha256 \
  -extfile login.ext
q x509 -in login.pem -outform der -out login.der
q ca -batch -config ca.cnf -cert ca.pem -keyfile ca.key -in login.csr -out login-expired.pem \
  -startdate 20200101000000Z -enddate 20200201000000Z -extensions login_ext -notext
q x509 -req -in login.csr -signkey login.key -out login-selfsigned.pem -days 825 -sha256 -extfile login.ext

pin() {
  "$openssl" x509 -in "$1" -pubkey -noout | "$openssl" pkey -pubin -outform der \
    | "$openssl" dgst -sha256 -binary | "$openssl" base64 -A
}
pin server.pem > server.pin
pin selfsigned.pem > selfsigned.pin
pin login.pem > login.pin

for f in ca.pem ca.key server.pem server.key expired.pem notyetvalid.pem selfsigned.pem \
         selfsigned.key server.pin selfsigned.pin login.pem login.der login.key login-expired.pem \
         login-selfsigned.pem login.pin; do
  mv -f "$f" "$out/$f"
done
chmod 644 "$out"/*.pem "$out"/*.pin "$out"/*.der
cd "$out"
rm -rf "$tmp"
