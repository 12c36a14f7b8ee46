// Lighthouse (12.2.3, npm) on the built site, served by a host that compresses (gzip, as most
// hosts do; web/serve.mjs does not), once as a phone (Lighthouse's default: a slow 4G link
// simulated, a CPU 4 x slower) and once as a desktop, in Debian's chromium:
//
//   node bench/web/lighthouse.mjs [--json DIR]     (from tests/browser/, where Lighthouse is)
//
// Prints each category's score, the largest contentful paint, the cumulative layout shift and
// the total blocking time, and every audit Lighthouse scores that does not pass, with its
// title; with --json, writes the two reports there. Exits 1 when a goal is missed: performance
// at least 98 on a phone (100 on a desktop), 100 in the other categories, CLS under 0.02.
import http from 'node:http';
import zlib from 'node:zlib';
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import { SITE, chromiumPath } from '../../tests/browser/lib.mjs';

// Lighthouse and its Chrome launcher are the browser tests' packages (tests/browser).
const testPackages = createRequire(new URL('../../tests/browser/package.json', import.meta.url));
const load = async (name) => import(pathToFileURL(testPackages.resolve(name)));
const chromeLauncher = await load('chrome-launcher');
const lighthouse = (await load('lighthouse')).default;
const desktopConfig = (await load('lighthouse/core/config/desktop-config.js')).default;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.toml': 'text/plain; charset=utf-8',
};

// A static host that compresses what it sends when the browser takes gzip.
function compressingHost(root) {
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://localhost');
    let file = path.join(root, decodeURIComponent(url.pathname));
    if (!file.startsWith(root)) { response.writeHead(403).end(); return; }
    if (file.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (error, data) => {
      if (error) { response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found'); return; }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        headers['Content-Encoding'] = 'gzip';
        data = zlib.gzipSync(data, { level: 9 });
      }
      response.writeHead(200, headers).end(data);
    });
  });
}

const jsonDir = process.argv.indexOf('--json') > 0 ? process.argv[process.argv.indexOf('--json') + 1] : null;
const host = compressingHost(path.resolve(SITE));
await new Promise((resolve) => host.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${host.address().port}/`;
const chrome = await chromeLauncher.launch({
  chromePath: chromiumPath(),
  chromeFlags: ['--headless=new', '--no-sandbox', '--disable-gpu'],
});
let met = true;
try {
  for (const [form, config] of [['phone', undefined], ['desktop', desktopConfig]]) {
    const result = await lighthouse(url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
    const lhr = result.lhr;
    if (jsonDir) fs.writeFileSync(path.join(jsonDir, `lighthouse-${form}.json`), result.report);
    const score = (name) => Math.round(lhr.categories[name].score * 100);
    const scores = { performance: score('performance'), accessibility: score('accessibility'),
      'best-practices': score('best-practices'), seo: score('seo') };
    const cls = lhr.audits['cumulative-layout-shift'].numericValue;
    const lcp = lhr.audits['largest-contentful-paint'].numericValue;
    const tbt = lhr.audits['total-blocking-time'].numericValue;
    console.log(`${form}: performance ${scores.performance}, accessibility ${scores.accessibility}, ` +
      `best practices ${scores['best-practices']}, SEO ${scores.seo}; LCP ${(lcp / 1000).toFixed(2)} s, ` +
      `CLS ${cls.toFixed(3)}, TBT ${tbt.toFixed(0)} ms`);
    for (const audit of Object.values(lhr.audits)) {
      if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'informative' &&
          audit.scoreDisplayMode !== 'manual' && audit.scoreDisplayMode !== 'notApplicable') {
        console.log(`  not passing: ${audit.id} (${audit.title}) score ${audit.score}` +
          (audit.displayValue ? `, ${audit.displayValue}` : ''));
      }
    }
    const performanceGoal = form === 'phone' ? 98 : 100;
    met = met && scores.performance >= performanceGoal && scores.accessibility === 100 &&
      scores['best-practices'] === 100 && scores.seo === 100 && cls < 0.02;
  }
} finally {
  await chrome.kill();
  host.close();
}
console.log(met ? 'all Lighthouse goals met' : 'a Lighthouse goal is missed');
process.exitCode = met ? 0 : 1;
