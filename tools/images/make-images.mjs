// Makes the images that the pages show next to their local copies of the logos
// and flags: run "npm install && npm run make" here, then commit data/Logos and
// data/Flags. The flags are those of the flag-icons package (MIT), one GIF per
// FIDE federation code of fide-to-iso.json.
import { readFileSync, writeFileSync, mkdirSync, copyFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { Resvg } from '@resvg/resvg-js';
import gifenc from 'gifenc';
import jpeg from 'jpeg-js';

const { GIFEncoder, quantize, applyPalette } = gifenc;
const require = createRequire(import.meta.url);
const data = new URL('../../data/', import.meta.url);
const logos = new URL('Logos/', data);
const flags = new URL('Flags/', data);
mkdirSync(logos, { recursive: true });
mkdirSync(flags, { recursive: true });

function render(svg, width) {
  const image = new Resvg(svg, { fitTo: { mode: 'width', value: width }, font: { loadSystemFonts: true } }).render();
  return image;
}

function writeGif(path, image) {
  const rgba = new Uint8Array(image.pixels);
  const palette = quantize(rgba, 256);
  const gif = GIFEncoder();
  gif.writeFrame(applyPalette(rgba, palette), image.width, image.height, { palette });
  gif.finish();
  writeFileSync(path, gif.bytes());
}

function writeJpeg(path, image) {
  const rgba = Buffer.from(image.pixels);
  writeFileSync(path, jpeg.encode({ data: rgba, width: image.width, height: image.height }, 90).data);
}

// The program's logo: a pawn on a board square, in the pages' colours.
const logo = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">
  <rect x="2" y="2" width="60" height="60" rx="10" fill="#24476b"/>
  <rect x="8" y="8" width="24" height="24" fill="#3a6591"/><rect x="32" y="32" width="24" height="24" fill="#3a6591"/>
  <circle cx="32" cy="19" r="7" fill="#ffffff"/>
  <path d="M26 27 h12 l-2 4 l4 13 h-16 l4 -13 z" fill="#ffffff"/>
  <rect x="20" y="45" width="24" height="6" rx="2" fill="#ffffff"/>
  <rect x="17" y="51" width="30" height="5" rx="2" fill="#b3541e"/>
</svg>`;
writeFileSync(new URL('KeloLogo.png', logos), render(logo, 128).asPng());

// The blank that stands where a tournament has no logo of its own.
const space = `<svg xmlns="http://www.w3.org/2000/svg" width="16" height="80"><rect width="16" height="80" fill="#ffffff"/></svg>`;
writeJpeg(new URL('spacepic.jpg', logos), render(space, 16));

// A badge per federation setting: the right-hand logo of the pages.
for (const name of ['----', 'NATA', 'NATB', 'REGC', 'REGE', 'REGD', 'FIDE']) {
  const badge = `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 120 80">
    <rect width="120" height="80" fill="#ffffff"/>
    <rect x="3" y="3" width="114" height="74" rx="10" fill="#eef3f8" stroke="#24476b" stroke-width="4"/>
    <text x="60" y="51" font-family="DejaVu Sans" font-weight="bold" font-size="26" text-anchor="middle"
          fill="#24476b">${name}</text></svg>`;
  writeJpeg(new URL(`${name}.jpg`, logos), render(badge, 240));
}

const codes = JSON.parse(readFileSync(new URL('fide-to-iso.json', import.meta.url)));
const flagDir = require.resolve('flag-icons/package.json').replace(/package\.json$/, '');
for (const [fide, iso] of Object.entries(codes))
  writeGif(new URL(`${fide}.gif`, flags), render(readFileSync(`${flagDir}flags/4x3/${iso}.svg`, 'utf8'), 48));
copyFileSync(`${flagDir}LICENSE`, new URL('LICENSE.flag-icons', flags));
console.log(`${Object.keys(codes).length} flags, ${9} logos`);
