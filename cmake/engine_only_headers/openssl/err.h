#error "OpenSSL belongs to the engine: use engine/crypto"
