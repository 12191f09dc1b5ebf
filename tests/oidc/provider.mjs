// A real OpenID provider on 127.0.0.1 for the login tests. The interactions log the test user
// in and grant what was asked without any page, so a plain HTTP client can play the browser.
//
// Settings come from the environment:
//   ZOLTA_OIDC_PORT            port to listen on (or the first argument); 0 or none: a free one
//   ZOLTA_OIDC_CLIENT_ID       the native client's id (default "zolta-test")
//   ZOLTA_OIDC_CLIENT_SECRET   its secret (required)
//   ZOLTA_OIDC_DENY            "1": every interaction ends in access_denied
//   ZOLTA_OIDC_TOKEN_DELAY_MS  holds each /token answer back this long
//   ZOLTA_OIDC_USER_NAME, ZOLTA_OIDC_USER_NICKNAME, ZOLTA_OIDC_USER_BIO  the test user's profile
//
// Standard output carries one line, "LISTENING <port>", once requests are served; everything
// else goes to standard error. The provider exits when its standard input closes, so it never
// outlives the test that started it.
import { generateKeyPairSync, randomBytes } from 'node:crypto';
import { createServer } from 'node:http';

// The package's notices use console.info; keep stdout for the one line the harness reads.
console.info = console.warn;
console.log = console.warn;

// oidc-provider 9 needs URL.parse and crypto.hash; Debian 12's own nodejs (18) has neither.
const [major, minor] = process.versions.node.split('.').map(Number);
if (major < 20 || (major === 20 && minor < 18)) {
  console.error(`The test OpenID provider needs Node.js 20.18 or later; this is ${process.version}. ` +
                '`npm ci` installs one beside it: node_modules/node-linux-*/bin/node.');
  process.exit(1);
}
const { default: Provider, errors } = await import('oidc-provider');

const RedirectUri = 'vexawallet://oauth-callback';
const Scopes = ['openid', 'profile', 'in-app-purchases', 'rewards'];
const InteractionPath = /^\/interaction\/([^/?]+)(\/abort)?(?:\?.*)?$/;

function Settings() {
  const env = process.env;
  const secret = env.ZOLTA_OIDC_CLIENT_SECRET;
  if (!secret) {
    throw new Error('ZOLTA_OIDC_CLIENT_SECRET is not set');
  }
  return {
    port: Number(process.argv[2] ?? env.ZOLTA_OIDC_PORT ?? 0),
    clientId: env.ZOLTA_OIDC_CLIENT_ID || 'zolta-test',
    clientSecret: secret,
    deny: env.ZOLTA_OIDC_DENY === '1',
    tokenDelayMs: Number(env.ZOLTA_OIDC_TOKEN_DELAY_MS ?? 0),
    user: {
      sub: 'player-1',
      name: env.ZOLTA_OIDC_USER_NAME ?? 'Ada Racer',
      nickname: env.ZOLTA_OIDC_USER_NICKNAME ?? 'ada',
      bio: env.ZOLTA_OIDC_USER_BIO ?? 'Delivers fast',
    },
  };
}

// A fresh signing key per run: nothing outside this process ever has to trust it.
function SigningKeys() {
  const { privateKey } = generateKeyPairSync('rsa', { modulusLength: 2048 });
  return { keys: [{ ...privateKey.export({ format: 'jwk' }), use: 'sig', alg: 'RS256' }] };
}

function Configuration(settings) {
  return {
    clients: [{
      client_id: settings.clientId,
      client_secret: settings.clientSecret,
      application_type: 'native',
      redirect_uris: [RedirectUri],
      token_endpoint_auth_method: 'client_secret_post',
      grant_types: ['authorization_code'],
      response_types: ['code'],
    }],
    responseTypes: ['code'],
    // 9.x takes only S256, so requiring PKCE is the whole setting.
    pkce: { required: () => true },
    scopes: Scopes,
    claims: { openid: ['sub'], profile: ['name', 'nickname', 'bio'] },
    conformIdTokenClaims: false,
    features: { devInteractions: { enabled: false } },
    interactions: { url: (ctx, interaction) => `/interaction/${interaction.uid}` },
    cookies: { keys: [randomBytes(32).toString('base64url')] },
    jwks: SigningKeys(),
    ttl: { AccessToken: 3600, AuthorizationCode: 60, IdToken: 3600, Interaction: 600, Session: 3600, Grant: 3600 },
    findAccount: (ctx, sub) => (sub === settings.user.sub
      ? { accountId: sub, claims: () => settings.user }
      : undefined),
    // Errors come back as JSON the harness can show, not as an HTML page.
    renderError: (ctx, out) => {
      ctx.type = 'application/json';
      ctx.body = out;
    },
  };
}

async function GrantAll(provider, details) {
  const grant = details.grantId
    ? await provider.Grant.find(details.grantId)
    : new provider.Grant({ accountId: details.session.accountId, clientId: details.params.client_id });
  const missing = details.prompt.details;
  if (missing.missingOIDCScope) grant.addOIDCScope(missing.missingOIDCScope.join(' '));
  if (missing.missingOIDCClaims) grant.addOIDCClaims(missing.missingOIDCClaims);
  for (const [indicator, scopes] of Object.entries(missing.missingResourceScopes ?? {})) {
    grant.addResourceScope(indicator, scopes.join(' '));
  }
  return { consent: { grantId: await grant.save() } };
}

async function InteractionResult(provider, settings, details, aborted) {
  if (aborted || settings.deny) {
    return { error: 'access_denied', error_description: 'The player declined' };
  }
  if (details.prompt.name === 'login') {
    return { login: { accountId: settings.user.sub } };
  }
  return GrantAll(provider, details);
}

async function Interact(provider, settings, request, response, aborted) {
  try {
    const details = await provider.interactionDetails(request, response);
    const result = await InteractionResult(provider, settings, details, aborted);
    await provider.interactionFinished(request, response, result, { mergeWithLastSubmission: false });
  } catch (error) {
    const known = error instanceof errors.OIDCProviderError;
    response.statusCode = known ? error.statusCode : 500;
    response.setHeader('Content-Type', 'application/json');
    response.end(JSON.stringify({ error: known ? error.error : 'server_error', error_description: error.message }));
  }
}

function Serve(settings) {
  let provider;
  let handle;
  const server = createServer((request, response) => {
    const interaction = request.method === 'GET' && InteractionPath.exec(request.url);
    if (interaction) {
      Interact(provider, settings, request, response, Boolean(interaction[2]));
    } else if (request.url.startsWith('/token') && settings.tokenDelayMs > 0) {
      setTimeout(() => handle(request, response), settings.tokenDelayMs);
    } else {
      handle(request, response);
    }
  });
  server.listen(settings.port, '127.0.0.1', () => {
    const { port } = server.address();
    provider = new Provider(`http://127.0.0.1:${port}`, Configuration(settings));
    handle = provider.callback();
    process.stdout.write(`LISTENING ${port}\n`);
  });
}

process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
Serve(Settings());
