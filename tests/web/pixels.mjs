// The page's canvas against a picture the desktop game wrote: the two come from different rasterizers
// (SwiftShader behind WebGL, Mesa behind EGL), so they are compared by how far apart they are.
import { readFileSync } from 'node:fs';

// Runs in the page: the canvas's last frame (kept by preserveDrawingBuffer) and the picture, channel
// by channel over red, green and blue, inside `region` (pixels, from the top left).
async function compareInPage(pictureBase64, region, offBy) {
    const canvas = document.querySelector('canvas');
    if (!canvas) return { error: 'the page has no canvas' };
    const bytes = Uint8Array.from(atob(pictureBase64), (c) => c.charCodeAt(0));
    const picture = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
        colorSpaceConversion: 'none',
        premultiplyAlpha: 'none',
    });
    if (canvas.width !== picture.width || canvas.height !== picture.height)
        return { error: `the canvas is ${canvas.width}x${canvas.height}, the picture ${picture.width}x${picture.height}` };
    const area = region ?? { x: 0, y: 0, width: picture.width, height: picture.height };
    const pixelsOf = (source) => {
        const flat = new OffscreenCanvas(area.width, area.height).getContext('2d', { willReadFrequently: true });
        flat.drawImage(source, area.x, area.y, area.width, area.height, 0, 0, area.width, area.height);
        return flat.getImageData(0, 0, area.width, area.height).data;
    };
    const shown = pixelsOf(canvas);
    const wanted = pixelsOf(picture);
    const sums = [0, 0, 0];
    let farOff = 0;
    for (let i = 0; i < shown.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
            const difference = Math.abs(shown[i + c] - wanted[i + c]);
            sums[c] += difference;
            worst = Math.max(worst, difference);
        }
        if (worst > offBy) ++farOff;
    }
    const pixels = shown.length / 4;
    return { meanDifference: sums.map((sum) => sum / pixels), farOffShare: farOff / pixels, pixels };
}

// { meanDifference: [r, g, b], farOffShare, pixels }: the mean absolute difference of each channel
// (0 to 255) and the share of pixels with a channel more than `offBy` apart; or { error } where the
// canvas cannot be compared (yet).
export function tryCompareCanvas(page, pngFile, { region = null, offBy } = {}) {
    return page.evaluate(compareInPage, readFileSync(pngFile).toString('base64'), region, offBy);
}

export async function compareCanvas(page, pngFile, options) {
    const result = await tryCompareCanvas(page, pngFile, options);
    if (result.error) throw new Error(result.error);
    return result;
}

// Whether a comparison stays within the bounds: a mean difference per channel, and a share of
// pixels far off.
export function withinBounds(comparison, { mean, farOffShare }) {
    return comparison.meanDifference.every((channel) => channel <= mean) && comparison.farOffShare <= farOffShare;
}

export function describe(comparison) {
    const means = comparison.meanDifference.map((value) => value.toFixed(2)).join('/');
    return `mean difference r/g/b ${means}, ${(comparison.farOffShare * 100).toFixed(2)}% far off`;
}
