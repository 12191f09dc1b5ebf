// Stands in for the system browser in whole-program login tests: the game starts it with the
// authorization URL as its one argument, as it would start xdg-open. It signs in at the
// provider (whose interactions grant without pages), and when the provider redirects to the
// game's URL scheme it does what a desktop does with such a link: runs the game's
// `--deep-link URL`, which hands the URL to the running game over its socket.
//
//   ZOLTA_BROWSER_GAME      the game program
//   ZOLTA_BROWSER_DATA_DIR  the running game's data folder
//   ZOLTA_BROWSER_RECORD    optional: a file that receives the deep link (for the test's checks)
import { spawnSync } from 'node:child_process';
import { writeFileSync } from 'node:fs';

const MaxHops = 20;

async function FollowToDeepLink(start) {
  const cookies = new Map();
  let url = new URL(start);
  for (let hop = 0; hop < MaxHops; hop++) {
    if (url.protocol !== 'http:' && url.protocol !== 'https:') return url.href;
    const cookie = [...cookies].map(([name, value]) => `${name}=${value}`).join('; ');
    const response = await fetch(url, { redirect: 'manual', headers: cookie ? { cookie } : {} });
    for (const line of response.headers.getSetCookie()) {
      const [pair] = line.split(';');
      const at = pair.indexOf('=');
      cookies.set(pair.slice(0, at).trim(), pair.slice(at + 1));
    }
    const location = response.headers.get('location');
    if (!location) throw new Error(`the provider answered ${response.status} without a redirect at ${url.pathname}`);
    url = new URL(location, url);
  }
  throw new Error('too many redirects');
}

const link = await FollowToDeepLink(process.argv[2]);
if (process.env.ZOLTA_BROWSER_RECORD) writeFileSync(process.env.ZOLTA_BROWSER_RECORD, link);
const game = spawnSync(process.env.ZOLTA_BROWSER_GAME, ['--deep-link', link, '--data-dir', process.env.ZOLTA_BROWSER_DATA_DIR],
  { stdio: ['ignore', 'ignore', 'inherit'] });
process.exit(game.status ?? 1);
