// Reading the game's dumps and planning taps: shared by the browser tests.

// The JSON values `dump -` printed one after another, in order.
export function splitDumps(text) {
  const dumps = [];
  let depth = 0;
  let start = -1;
  let inString = false;
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (inString) {
      if (c === '\\') i++;
      else if (c === '"') inString = false;
    } else if (c === '"') {
      inString = true;
    } else if (c === '{') {
      if (depth++ === 0) start = i;
    } else if (c === '}' && depth > 0 && --depth === 0) {
      dumps.push(JSON.parse(text.slice(start, i + 1)));
    }
  }
  return dumps;
}

export function findObject(dump, suffix) {
  const object = dump.objects.find((candidate) => candidate.path.endsWith(suffix));
  if (!object) throw new Error(`no object ${suffix} in the dump`);
  return object;
}

// The boards one slide away from `board` (cells row by row, 0 the gap), with the tile slid.
function* slidesFrom(board, rows, columns) {
  const gap = board.indexOf(0);
  for (const [dr, dc] of [[-1, 0], [1, 0], [0, -1], [0, 1]]) {
    const r = Math.floor(gap / columns) + dr;
    const c = (gap % columns) + dc;
    if (r < 0 || r >= rows || c < 0 || c >= columns) continue;
    const next = board.slice();
    next[gap] = next[r * columns + c];
    next[r * columns + c] = 0;
    yield { next, tile: board[r * columns + c] };
  }
}

// The tiles slid on the way to `key`, from a map of each board to the one before it.
function tilesTo(cameFrom, key) {
  const taps = [];
  for (let at = key; cameFrom.get(at); at = cameFrom.get(at).from) taps.unshift(cameFrom.get(at).tile);
  return taps;
}

// The shortest list of tiles to tap (each beside the gap, 0) that orders a small board.
export function solveSlidingPuzzle(cells) {
  const rows = cells.length;
  const columns = cells[0].length;
  const start = cells.flat();
  const solved = start.map((_, index) => (index + 1) % start.length).join(',');
  const cameFrom = new Map([[start.join(','), null]]);
  const queue = [start];
  for (let head = 0; head < queue.length; head++) {
    const board = queue[head];
    const key = board.join(',');
    if (key === solved) return tilesTo(cameFrom, key);
    for (const { next, tile } of slidesFrom(board, rows, columns)) {
      const nextKey = next.join(',');
      if (!cameFrom.has(nextKey)) {
        cameFrom.set(nextKey, { from: key, tile });
        queue.push(next);
      }
    }
  }
  throw new Error('the board cannot be solved');
}

// Some solution (not the shortest) of a board too large for a breadth-first search:
// a best-first search on twice the tiles' distance home.
export function solveLargerPuzzle(cells) {
  const rows = cells.length;
  const columns = cells[0].length;
  const distance = (board) => board.reduce((sum, tile, at) => (tile === 0 ? sum
    : sum + Math.abs(Math.floor(at / columns) - Math.floor((tile - 1) / columns)) + Math.abs((at % columns) - ((tile - 1) % columns))), 0);
  const start = cells.flat();
  const open = new MinHeap();
  open.push({ board: start, moves: 0 }, 2 * distance(start));
  const cameFrom = new Map([[start.join(','), null]]);
  while (open.size > 0 && cameFrom.size < 2e6) {
    const { board, moves } = open.pop();
    const key = board.join(',');
    if (distance(board) === 0) return tilesTo(cameFrom, key);
    for (const { next, tile } of slidesFrom(board, rows, columns)) {
      const nextKey = next.join(',');
      if (cameFrom.has(nextKey)) continue;
      cameFrom.set(nextKey, { from: key, tile });
      open.push({ board: next, moves: moves + 1 }, moves + 1 + 2 * distance(next));
    }
  }
  throw new Error('no solution found');
}

// Entries by score, the lowest first.
class MinHeap {
  constructor() {
    this.entries = [];
  }

  get size() {
    return this.entries.length;
  }

  push(value, score) {
    const entries = this.entries;
    entries.push({ value, score });
    for (let at = entries.length - 1; at > 0;) {
      const parent = (at - 1) >> 1;
      if (entries[parent].score <= entries[at].score) break;
      [entries[parent], entries[at]] = [entries[at], entries[parent]];
      at = parent;
    }
  }

  pop() {
    const entries = this.entries;
    const top = entries[0];
    const last = entries.pop();
    if (entries.length > 0) {
      entries[0] = last;
      for (let at = 0; ;) {
        const smallest = [2 * at + 1, 2 * at + 2].filter((child) => child < entries.length)
          .reduce((best, child) => (entries[child].score < entries[best].score ? child : best), at);
        if (smallest === at) break;
        [entries[smallest], entries[at]] = [entries[at], entries[smallest]];
        at = smallest;
      }
    }
    return top.value;
  }
}

// Where a tile stands on the board, and the centre of its cell in canvas units.
export function cellCentre(board, gridRect, tile) {
  const rows = board.length;
  const columns = board[0].length;
  for (let row = 0; row < rows; row++) {
    const column = board[row].indexOf(tile);
    if (column < 0) continue;
    const [left, top, width, height] = gridRect;
    return { row, column, x: left + ((column + 0.5) * width) / columns, y: top + ((row + 0.5) * height) / rows };
  }
  throw new Error(`no tile ${tile} on the board`);
}

// Moves `tile` into the gap of `board` (changed in place).
export function slide(board, tile) {
  const gap = board.flatMap((cells, row) => cells.map((value, column) => ({ value, row, column }))).find((cell) => cell.value === 0);
  const { row, column } = cellCentre(board, [0, 0, 1, 1], tile);
  board[gap.row][gap.column] = tile;
  board[row][column] = 0;
}

// Script lines that tap the tiles of `tiles` where they stand on the dumped board, a pause after each.
export function tapLines(dump, tiles, pause) {
  const grid = findObject(dump, '/PuzzleGrid');
  const board = dump.board.cells.map((row) => row.slice());
  return tiles.flatMap((tile) => {
    const { x, y } = cellCentre(board, grid.rect, tile);
    slide(board, tile);
    return [`tap ${x.toFixed(2)} ${y.toFixed(2)}`, `wait ${pause}`];
  });
}
