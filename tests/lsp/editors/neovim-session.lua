-- Drives tesmora-lsp from a real Neovim, headless, through Neovim's own LSP
-- client: opens the document, waits for its diagnostics, asks for a hover
-- and for completion, applies a quick fix, writes what the editor then holds
-- and asks for the definition of the added text; then types the same
-- translation, line by line, into a new file, and writes what it holds and
-- its diagnostics every few lines.
--   nvim --headless -u NONE -i NONE -n -c 'luafile neovim-session.lua'
-- The server is set up as the README shows, and found on the PATH; the
-- workspace is the current folder. The environment, set by editor_test.sh:
--   TESMORA_DOCUMENT   the translation to open
--   TESMORA_OUT        the folder for diagnostics.txt, hover.txt, completion.txt,
--                      fixed.lng, after.txt, definition.txt and the typed-LINES files
--   TESMORA_TYPED      the new file to type the translation into
--   TESMORA_TYPED_STEP how many lines to type between two looks at the diagnostics
--   TESMORA_ALSO       other files to open, separated by colons
--   TESMORA_HOVER_LINE the line (from 1) to hover on
--   TESMORA_FIX_LINE   the line (from 1) of the diagnostic to fix
--   TESMORA_FIX_CODE   its code
--   TESMORA_WAIT_MS    the bound of every wait

local function fail(message)
  io.stderr:write('neovim: ' .. message .. '\n')
  vim.cmd('cquit 1')
end

local function setting(name)
  local value = os.getenv(name)
  if value == nil or value == '' then
    fail(name .. ' is not set')
  end
  return value
end

local wait_ms = tonumber(os.getenv('TESMORA_WAIT_MS') or '') or 30000
local out = setting('TESMORA_OUT')

-- Every wait is bounded and names what it awaited.
local function wait_for(what, condition)
  if not vim.wait(wait_ms, condition, 10) then
    fail('no ' .. what .. ' within ' .. wait_ms .. ' ms')
  end
end

local function write_lines(name, lines)
  local file = assert(io.open(out .. '/' .. name, 'w'))
  for _, line in ipairs(lines) do
    file:write(line, '\n')
  end
  file:close()
end

local severities = { [vim.diagnostic.severity.ERROR] = 'error', [vim.diagnostic.severity.WARN] = 'warning',
  [vim.diagnostic.severity.INFO] = 'information', [vim.diagnostic.severity.HINT] = 'hint' }

-- One line per diagnostic, as the editor holds it: line (from 1), code,
-- severity, source and message, sorted.
local function diagnostic_lines(bufnr)
  local lines = {}
  for _, d in ipairs(vim.diagnostic.get(bufnr)) do
    table.insert(lines, table.concat({ d.lnum + 1, tostring(d.code), severities[d.severity] or '?',
      tostring(d.source), (d.message:gsub('[\r\n]', ' ')) }, '\t'))
  end
  table.sort(lines)
  return lines
end

-- Hover contents come as markup, a marked string or a list of them.
local function hover_text(contents)
  if type(contents) == 'string' then
    return contents
  elseif contents.value ~= nil then
    return contents.value
  end
  local parts = {}
  for _, part in ipairs(contents) do
    table.insert(parts, hover_text(part))
  end
  return table.concat(parts, '\n')
end

local function request(client, bufnr, method, params)
  local answer, err = client.request_sync(method, params, wait_ms, bufnr)
  if answer == nil then
    fail('no answer to ' .. method .. ' within ' .. wait_ms .. ' ms: ' .. tostring(err))
  elseif answer.err ~= nil then
    fail(method .. ' failed: ' .. vim.inspect(answer.err))
  end
  return answer.result
end

-- The version of the document that each file's last diagnostics were for.
local published = {}
local publish = vim.lsp.handlers['textDocument/publishDiagnostics']
vim.lsp.handlers['textDocument/publishDiagnostics'] = function(err, result, ctx, config)
  publish(err, result, ctx, config)
  if result ~= nil then
    published[result.uri] = result.version
  end
end

-- Waits for the diagnostics of the last version of buffer `buf`.
local function wait_for_version(buf, what)
  local uri = vim.uri_from_bufnr(buf)
  wait_for('diagnostics for ' .. what, function()
    return published[uri] ~= nil and published[uri] == vim.lsp.util.buf_versions[buf]
  end)
end
local escape = vim.api.nvim_replace_termcodes('<Esc>', true, false, true)

-- The README's setup, with on_exit added to see how the server ends.
local exited = nil
local tesmora
vim.api.nvim_create_autocmd({ 'BufReadPost', 'BufNewFile' }, {
  pattern = '*.lng',
  callback = function(args)
    tesmora = tesmora or vim.lsp.start_client({ name = 'tesmora', cmd = { 'tesmora-lsp' },
      root_dir = vim.fn.getcwd(), on_exit = function(code) exited = code end })
    vim.lsp.buf_attach_client(args.buf, tesmora)
  end,
})

vim.cmd('edit ' .. vim.fn.fnameescape(setting('TESMORA_DOCUMENT')))
local bufnr = vim.api.nvim_get_current_buf()
local client_id = tesmora
if client_id == nil then
  fail('the server did not start')
end
wait_for('initialised server', function()
  local client = vim.lsp.get_client_by_id(client_id)
  return exited ~= nil or (client ~= nil and client.initialized)
end)
if exited ~= nil then
  fail('the server ended with status ' .. exited .. ' while starting')
end
local client = vim.lsp.get_client_by_id(client_id)

wait_for_version(bufnr, 'the opened document')
local translation = vim.api.nvim_buf_get_lines(bufnr, 0, -1, true)
write_lines('diagnostics.txt', diagnostic_lines(bufnr))

local hover_line = tonumber(setting('TESMORA_HOVER_LINE')) - 1
local hover = request(client, bufnr, 'textDocument/hover', {
  textDocument = { uri = vim.uri_from_bufnr(bufnr) },
  position = { line = hover_line, character = 0 },
})
if hover == nil then
  fail('no hover on line ' .. (hover_line + 1))
end
write_lines('hover.txt', { hover_text(hover.contents) })

-- Completion on a new, empty line where the missing text belongs, as a
-- translator opens one to type it: one line per item, its label,
-- documentation and the text it inserts. Undone afterwards.
local function flat(text)
  if type(text) == 'table' then
    text = text.value
  end
  return (tostring(text or ''):gsub('[\r\n\t]', ' '))
end
local fix_line = tonumber(setting('TESMORA_FIX_LINE')) - 1
vim.api.nvim_win_set_cursor(0, { fix_line + 1, 0 })
vim.api.nvim_feedkeys('O' .. escape, 'nx', false)
wait_for_version(bufnr, 'the document with a new line ' .. (fix_line + 1))
local completion = request(client, bufnr, 'textDocument/completion', {
  textDocument = { uri = vim.uri_from_bufnr(bufnr) },
  position = { line = fix_line, character = 0 },
  context = { triggerKind = 1 },
}) or {}
local items = {}
for _, item in ipairs(completion.items or completion) do
  local inserted = item.textEdit and item.textEdit.newText or item.insertText or item.label
  table.insert(items, table.concat({ flat(item.label), flat(item.documentation), flat(inserted) }, '\t'))
end
write_lines('completion.txt', items)
vim.api.nvim_feedkeys('u', 'nx', false)
wait_for_version(bufnr, 'the document without the new line')

-- The quick fix, asked for as Neovim's own code-action command asks: the
-- line's diagnostics as the context, and the preferred action applied.
local fix_code = setting('TESMORA_FIX_CODE')
local context = {}
for _, d in ipairs(vim.lsp.diagnostic.get_line_diagnostics(bufnr, fix_line)) do
  if tostring(d.code) == fix_code then
    table.insert(context, d)
  end
end
if #context == 0 then
  fail('no ' .. fix_code .. ' diagnostic on line ' .. (fix_line + 1))
end
local actions = request(client, bufnr, 'textDocument/codeAction', {
  textDocument = { uri = vim.uri_from_bufnr(bufnr) },
  range = context[1].range,
  context = { diagnostics = context, only = { 'quickfix' } },
}) or {}
local chosen = nil
for _, action in ipairs(actions) do
  if chosen == nil or (action.isPreferred and not chosen.isPreferred) then
    chosen = action
  end
end
if chosen == nil then
  fail('no quick fix for the ' .. fix_code .. ' diagnostic on line ' .. (fix_line + 1))
end
if chosen.edit == nil and chosen.command == nil then
  chosen = request(client, bufnr, 'codeAction/resolve', chosen)
end
if chosen.edit ~= nil then
  vim.lsp.util.apply_workspace_edit(chosen.edit, client.offset_encoding)
end
if type(chosen.command) == 'table' then
  request(client, bufnr, 'workspace/executeCommand', chosen.command)
end
wait_for_version(bufnr, 'the document after the quick fix "' .. chosen.title .. '"')
vim.cmd('write! ' .. vim.fn.fnameescape(out .. '/fixed.lng'))
write_lines('after.txt', diagnostic_lines(bufnr))

-- Go to definition on the added text's number: the reference's file and
-- line (from 1).
local definition = request(client, bufnr, 'textDocument/definition', {
  textDocument = { uri = vim.uri_from_bufnr(bufnr) },
  position = { line = fix_line, character = 0 },
})
if definition ~= nil and definition.uri == nil and definition.targetUri == nil then
  definition = definition[1]
end
if definition == nil then
  fail('no definition for the number on line ' .. (fix_line + 1))
end
local range = definition.targetSelectionRange or definition.range
write_lines('definition.txt', { vim.uri_to_fname(definition.targetUri or definition.uri) .. '\t' ..
  (range.start.line + 1) })

-- Each other sample, opened: its diagnostics once those of its opened
-- version are in, as also-NAME.txt.
for path in string.gmatch(os.getenv('TESMORA_ALSO') or '', '[^:]+') do
  vim.cmd('edit ' .. vim.fn.fnameescape(path))
  wait_for_version(vim.api.nvim_get_current_buf(), 'the opened ' .. path)
  write_lines('also-' .. vim.fn.fnamemodify(path, ':t') .. '.txt',
    diagnostic_lines(vim.api.nvim_get_current_buf()))
end

-- Typing: each line of the translation in insert mode, as keys, into a new
-- file, so that the server follows Neovim's own incremental changes. Every
-- TESMORA_TYPED_STEP lines, and at the end, the text so far and its
-- diagnostics are written as typed-LINES.lng and typed-LINES.txt, once the
-- diagnostics of the document's last version are in.
vim.cmd('edit ' .. vim.fn.fnameescape(setting('TESMORA_TYPED')))
local typed = vim.api.nvim_get_current_buf()
local step = tonumber(setting('TESMORA_TYPED_STEP'))
for number, line in ipairs(translation) do
  vim.api.nvim_feedkeys((number == 1 and 'i' or 'o') .. line .. escape, 'nx', false)
  if number % step == 0 or number == #translation then
    wait_for_version(typed, 'the typed file after line ' .. number)
    vim.cmd('write! ' .. vim.fn.fnameescape(out .. '/typed-' .. number .. '.lng'))
    write_lines('typed-' .. number .. '.txt', diagnostic_lines(typed))
  end
end

-- The server must end when asked to: shutdown, then exit.
vim.lsp.stop_client(client_id)
wait_for('end of the server after shutdown and exit', function() return exited ~= nil end)
if exited ~= 0 then
  fail('the server ended with status ' .. exited)
end
vim.cmd('qall!')
