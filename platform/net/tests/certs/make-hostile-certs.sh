#!/bin/sh
# Makes the certificates of the hostile TLS servers the net tests talk to, into the given folder:
#   ca.pem / ca.key           a genuine CA ("Wallet Test Root"), trusted or pinned by the tests
#   leaf.pem / leaf.key       127.0.0.1, signed by the genuine CA
#   genuine-chain.pem         leaf + genuine CA, what the genuine server sends
#   appended-chain.pem        a self-signed 127.0.0.1 certificate (attacker.key) followed by the
#                             genuine leaf and CA: public certificates anyone can copy
#   fakeca-chain.pem          a leaf (attacker.key) signed by a fake CA of the genuine CA's name,
#                             followed by the genuine CA certificate
#   attacker.key              the attacker's key
#   ca.pin, leaf.pin          base64 SHA-256 of the SubjectPublicKeyInfo
# Test keys made on the build machine; they never leave the build folder.
set -eu
out="$1"
openssl=${OPENSSL:-openssl}
tmp="$out/tmp.$$"
rm -rf "$tmp"
mkdir -p "$out" "$tmp"
umask 077
cd "$tmp"

q() { "$openssl" "$@" >/dev/null 2>&1 || { echo "openssl $* failed" >&2; "$openssl" "$@"; exit 1; }; }

cat > leaf.ext <<'EXT'
basicConstraints=CA:FALSE
keyUsage=critical,digitalSignature,keyEncipherment
extendedKeyUsage=serverAuth
subjectAltName=IP:127.0.0.1,DNS:localhost
EXT

root_subj="/CN=Wallet Test Root/O=Wallet"
q req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 3650 -sha256 -subj "$root_subj" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
q req -newkey rsa:2048 -nodes -keyout leaf.key -out leaf.csr -subj "/CN=127.0.0.1/O=Wallet"
q x509 -req -in leaf.csr -CA ca.pem -CAkey ca.key -set_serial 11 -out leaf.pem -days 825 -sha256 \
  -extfile leaf.ext
cat leaf.pem ca.pem > genuine-chain.pem

q genrsa -out attacker.key 2048
q req -x509 -new -key attacker.key -out selfsigned.pem -days 825 -sha256 -subj "/CN=127.0.0.1/O=Wallet" \
  -addext "subjectAltName=IP:127.0.0.1,DNS:localhost"
cat selfsigned.pem leaf.pem ca.pem > appended-chain.pem

# A CA of the same name with its own key; its leaf names the genuine CA as issuer.
q req -x509 -newkey rsa:2048 -nodes -keyout fakeca.key -out fakeca.pem -days 3650 -sha256 -subj "$root_subj" \
  -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
q req -new -key attacker.key -out fake.csr -subj "/CN=127.0.0.1/O=Wallet"
q x509 -req -in fake.csr -CA fakeca.pem -CAkey fakeca.key -set_serial 12 -out fakeleaf.pem -days 825 -sha256 \
  -extfile leaf.ext
cat fakeleaf.pem ca.pem > fakeca-chain.pem

pin() {
  "$openssl" x509 -in "$1" -pubkey -noout | "$openssl" pkey -pubin -outform der \
    | "$openssl" dgst -sha256 -binary | "$openssl" base64 -A
}
pin ca.pem > ca.pin
pin leaf.pem > leaf.pin

for f in ca.pem ca.key leaf.pem leaf.key genuine-chain.pem appended-chain.pem fakeca-chain.pem attacker.key \
         ca.pin leaf.pin; do
  mv -f "$f" "$out/$f"
done
chmod 644 "$out"/*.pem "$out"/*.pin
cd "$out"
rm -rf "$tmp"
