#pragma once
// The Ed25519 key pairs a release is signed with: made here for the supplier's tool, the tests and
// a clone's own build alike.

#include <QByteArray>

#include <utility>

// A new key pair: the private key as PEM, the public one as 32 bytes.
std::pair<QByteArray, QByteArray> NewReleaseKeys();
// The public key (32 bytes) of a private key given as PEM; empty when it is none.
QByteArray PublicKeyOf(const QByteArray& privateKeyPem);
