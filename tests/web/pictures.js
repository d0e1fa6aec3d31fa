// What a screenshot shows, measured in the page's own 2D canvas (no image library needed).

// Per region (CSS pixels of the page): mean brightness, how many distinct colours, and
// whether it is all black.
export async function regions(page, png, boxes) {
  const b64 = Buffer.from(png).toString('base64');
  return page.evaluate(async (data, boxes) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + data;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d', { willReadFrequently: true });
    g.drawImage(img, 0, 0);
    return boxes.map(([x, y, w, h]) => {
      x = Math.max(0, Math.round(x));
      y = Math.max(0, Math.round(y));
      w = Math.max(1, Math.min(img.width - x, Math.round(w)));
      h = Math.max(1, Math.min(img.height - y, Math.round(h)));
      const d = g.getImageData(x, y, w, h).data;
      let sum = 0;
      let lit = 0;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 4) {
        const v = d[i] + d[i + 1] + d[i + 2];
        sum += v;
        if (v > 24) lit++;
        if (colours.size < 4096) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      }
      const n = d.length / 4;
      return { mean: sum / n / 3, colours: colours.size, lit: lit / n };
    });
  }, b64, boxes);
}

// The share of pixels (0..1) that differ noticeably between two screenshots of the same size.
export async function difference(page, a, b) {
  return page.evaluate(async (a, b) => {
    const load = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d', { willReadFrequently: true });
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, img.width, img.height).data;
    };
    const [x, y] = await Promise.all([load(a), load(b)]);
    let changed = 0;
    for (let i = 0; i < x.length; i += 4) {
      const d = Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2]);
      if (d > 48) changed++;
    }
    return changed / (x.length / 4);
  }, Buffer.from(a).toString('base64'), Buffer.from(b).toString('base64'));
}

// Where the game's view sits in a window of w x h CSS pixels: 720 high, as wide as the window's
// shape asks but never narrower than 4:3, letterboxed to fit.
export function viewBox(w, h) {
  const viewW = Math.max(960, Math.round((720 * w) / h));
  const s = Math.min(w / viewW, h / 720);
  return { viewW, scale: s, x: (w - viewW * s) / 2, y: (h - 720 * s) / 2, w: viewW * s, h: 720 * s };
}

export function toPage(box, vx, vy) {
  return { x: box.x + vx * box.scale, y: box.y + vy * box.scale };
}
