;;; eglot-session.el --- drives tesmora-lsp from a real Emacs, headless, through eglot  -*- lexical-binding: t -*-
;; Opens the document, waits for its diagnostics, asks for a hover and for
;; completion, applies a quick fix, writes what the buffer then holds and
;; asks for the definition of the added text; then types the same
;; translation, line by line, into a new file, and writes what it holds and
;; its diagnostics every few lines.
;;   emacs --batch -l eglot-session.el
;; The server is set up as the README shows, with the reference named in
;; its settings (reference/english.lng under the workspace), and found on
;; the PATH. The environment is the one neovim-session.lua reads
;; (editor_test.sh sets it).

(require 'eglot)
(require 'flymake)
(require 'subr-x)

(defun tesmora-fail (format-string &rest args)
  (message "emacs: %s" (apply #'format format-string args))
  (kill-emacs 1))

(defun tesmora-setting (name)
  (let ((value (getenv name)))
    (when (or (null value) (string-empty-p value))
      (tesmora-fail "%s is not set" name))
    value))

(defconst tesmora-wait-seconds
  (/ (string-to-number (or (getenv "TESMORA_WAIT_MS") "30000")) 1000.0))
(defconst tesmora-out (tesmora-setting "TESMORA_OUT"))

(defun tesmora-wait-for (what condition)
  "Wait until CONDITION holds, handling the server's messages meanwhile.
Every wait is bounded and names WHAT it awaited."
  (let ((deadline (+ (float-time) tesmora-wait-seconds)))
    (while (not (funcall condition))
      (when (> (float-time) deadline)
        (tesmora-fail "no %s within %.0f s" what tesmora-wait-seconds))
      (accept-process-output nil 0.01))))

(defmacro tesmora-answer (what &rest body)
  "Run BODY, which waits for the server's answer about WHAT; a fault or a
time-out fails the session with a message that names WHAT."
  (declare (indent 1))
  `(condition-case fault
       (let ((jsonrpc-default-request-timeout tesmora-wait-seconds))
         ,@body)
     (error (tesmora-fail "no answer about %s within %.0f s: %S"
                          ,what tesmora-wait-seconds fault))))

(defun tesmora-write-lines (name lines)
  (with-temp-file (expand-file-name name tesmora-out)
    (set-buffer-file-coding-system 'utf-8-unix)
    (dolist (line lines) (insert line "\n"))))

(defun tesmora-lsp-diagnostics ()
  "The diagnostics that flymake holds for this buffer, as the server sent them."
  (delq nil (mapcar (lambda (diagnostic)
                      (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data diagnostic))))
                    (flymake-diagnostics))))

(defun tesmora-diagnostic-lines ()
  "One line per diagnostic: line (from 1), code, severity, source, message; sorted."
  (sort (mapcar (lambda (diagnostic)
                  (string-join
                   (list (number-to-string
                          (1+ (plist-get (plist-get (plist-get diagnostic :range) :start) :line)))
                         (format "%s" (plist-get diagnostic :code))
                         (pcase (plist-get diagnostic :severity)
                           (1 "error") (2 "warning") (3 "information") (4 "hint") (_ "?"))
                         (format "%s" (plist-get diagnostic :source))
                         (replace-regexp-in-string "[\r\n]" " " (plist-get diagnostic :message)))
                   "\t"))
                (tesmora-lsp-diagnostics))
        #'string<))

(defun tesmora-hover-text (contents)
  "Hover contents come as markup, a marked string or a list of them."
  (cond ((stringp contents) contents)
        ((plist-member contents :value) (plist-get contents :value))
        (t (mapconcat #'tesmora-hover-text contents "\n"))))

(defvar tesmora-translation nil "The lines of the translation as it was opened.")
(defvar tesmora-published nil
  "The URI and document version of each publication of diagnostics, the last first.")
(advice-add 'eglot-handle-notification :before
            (lambda (_server method &rest params)
              (when (eq method 'textDocument/publishDiagnostics)
                (push (cons (plist-get params :uri) (plist-get params :version))
                      tesmora-published))))

(defun tesmora-wait-for-version (what)
  "Send the buffer's changes and wait for the diagnostics of its last version."
  ;; Sent now, as eglot's idle timer would send them.
  (eglot--signal-textDocument/didChange)
  (let ((uri (eglot--path-to-uri buffer-file-name)))
    (tesmora-wait-for (format "diagnostics for %s" what)
                      (lambda () (equal (cdr (assoc uri tesmora-published))
                                        eglot--versioned-identifier)))))

(defun tesmora-open-managed (file)
  "Visit FILE and wait until eglot manages it and flymake takes its diagnostics."
  (find-file file)
  ;; eglot-ensure connects once a command ends; batch mode runs none.
  (run-hooks 'post-command-hook)
  (tesmora-wait-for (format "eglot managing %s" file) (lambda () eglot--managed-mode))
  ;; Flymake runs its backends once it sees the buffer in a window; batch
  ;; Emacs shows none after the first buffer, so it is started here.
  (flymake-start))

(defun tesmora-goto-line (line)
  (goto-char (point-min))
  (forward-line (1- line)))

;; The README's setup.
(define-derived-mode lng-mode text-mode "Lng" "Ombrix language files.")
(add-to-list 'auto-mode-alist '("\\.lng\\'" . lng-mode))
(with-eval-after-load 'eglot
  (add-to-list 'eglot-server-programs
               '(lng-mode "tesmora-lsp"
                          :initializationOptions (:tesmora (:reference "reference/english.lng")))))
(add-hook 'lng-mode-hook #'eglot-ensure)

;; The workspace is the document's folder, with no version control to find.
(setq eglot-sync-connect nil
      eglot-autoshutdown nil
      vc-handled-backends nil
      ;; Diagnostics go to flymake as they come, not only when idle.
      flymake-no-changes-timeout 0.1)

(let ((default-directory (file-name-as-directory (tesmora-setting "TESMORA_ROOT"))))
  (tesmora-open-managed (tesmora-setting "TESMORA_DOCUMENT")))
(let ((server (eglot-current-server)))
  (tesmora-wait-for-version "the opened document")
  (tesmora-write-lines "diagnostics.txt" (tesmora-diagnostic-lines))
  (setq tesmora-translation
        (split-string (buffer-substring-no-properties (point-min) (point-max)) "\n"))
  ;; The text ends with a line end, which starts no line.
  (when (equal (car (last tesmora-translation)) "")
    (setq tesmora-translation (butlast tesmora-translation)))

  (tesmora-goto-line (string-to-number (tesmora-setting "TESMORA_HOVER_LINE")))
  (let ((hover (tesmora-answer "the hover"
                 (jsonrpc-request server :textDocument/hover
                                  (eglot--TextDocumentPositionParams)
                                  :timeout tesmora-wait-seconds))))
    (unless hover
      (tesmora-fail "no hover on line %s" (getenv "TESMORA_HOVER_LINE")))
    (tesmora-write-lines "hover.txt" (list (tesmora-hover-text (plist-get hover :contents)))))

  ;; Completion on a new, empty line where the missing text belongs, as a
  ;; translator opens one to type it: one line per item, its label,
  ;; documentation and the text it inserts. Taken away afterwards.
  (tesmora-goto-line (string-to-number (tesmora-setting "TESMORA_FIX_LINE")))
  (open-line 1)
  (tesmora-wait-for-version (format "the document with a new line %s" (getenv "TESMORA_FIX_LINE")))
  (let* ((answer (tesmora-answer "the completion"
                   (jsonrpc-request server :textDocument/completion
                                    `(,@(eglot--TextDocumentPositionParams)
                                      :context (:triggerKind 1))
                                    :timeout tesmora-wait-seconds)))
         (items (if (vectorp answer) answer (plist-get answer :items))))
    (tesmora-write-lines
     "completion.txt"
     (mapcar (lambda (item)
               (let ((documentation (plist-get item :documentation))
                     (inserted (or (plist-get (plist-get item :textEdit) :newText)
                                   (plist-get item :insertText) (plist-get item :label))))
                 (mapconcat (lambda (text)
                              (replace-regexp-in-string "[\r\n\t]" " " (format "%s" (or text ""))))
                            (list (plist-get item :label)
                                  (if (stringp documentation) documentation
                                    (plist-get documentation :value))
                                  inserted)
                            "\t")))
             items)))
  (delete-char 1)
  (tesmora-wait-for-version "the document without the new line")

  ;; The quick fix, as eglot's own code-action command asks for it: the
  ;; line's diagnostics as the context, and the preferred action applied.
  (let* ((code (tesmora-setting "TESMORA_FIX_CODE"))
         (line (string-to-number (tesmora-setting "TESMORA_FIX_LINE"))))
    (tesmora-goto-line line)
    (unless (seq-some (lambda (diagnostic)
                        (equal (format "%s" (plist-get diagnostic :code)) code))
                      (delq nil (mapcar (lambda (d)
                                          (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data d))))
                                        (flymake-diagnostics (line-beginning-position)
                                                             (line-end-position)))))
      (tesmora-fail "no %s diagnostic on line %d" code line))
    (let* ((actions (tesmora-answer "the code actions"
                      (eglot-code-actions (line-beginning-position) (line-end-position)
                                          "quickfix")))
           (chosen (or (seq-find (lambda (action) (plist-get action :isPreferred)) actions)
                       (car actions))))
      (unless chosen
        (tesmora-fail "no quick fix for the %s diagnostic on line %d" code line))
      (when-let ((edit (plist-get chosen :edit)))
        (eglot--apply-workspace-edit edit))
      (when-let ((command (plist-get chosen :command)))
        (tesmora-answer (format "the command %s" (plist-get command :command))
          (eglot-execute-command server (intern (plist-get command :command))
                                 (plist-get command :arguments))))
      (tesmora-wait-for-version (format "the document after the quick fix \"%s\""
                                        (plist-get chosen :title)))))
  (write-region nil nil (expand-file-name "fixed.lng" tesmora-out))
  (tesmora-write-lines "after.txt" (tesmora-diagnostic-lines))

  ;; Go to definition on the added text's number: the reference's file and
  ;; line (from 1).
  (tesmora-goto-line (string-to-number (tesmora-setting "TESMORA_FIX_LINE")))
  (let* ((answer (tesmora-answer "the definition"
                   (jsonrpc-request server :textDocument/definition
                                    (eglot--TextDocumentPositionParams)
                                    :timeout tesmora-wait-seconds)))
         (location (if (vectorp answer) (and (> (length answer) 0) (aref answer 0)) answer)))
    (unless location
      (tesmora-fail "no definition for the number on line %s" (getenv "TESMORA_FIX_LINE")))
    (tesmora-write-lines
     "definition.txt"
     (list (format "%s\t%d"
                   (eglot--uri-to-path (or (plist-get location :targetUri) (plist-get location :uri)))
                   (1+ (plist-get (plist-get (or (plist-get location :targetSelectionRange)
                                                 (plist-get location :range))
                                             :start)
                                  :line))))))

  ;; Each other sample, opened: its diagnostics once those of its opened
  ;; version are in, as also-NAME.txt.
  (dolist (file (split-string (or (getenv "TESMORA_ALSO") "") ":" t))
    (tesmora-open-managed file)
    (tesmora-wait-for-version (format "the opened %s" file))
    (tesmora-write-lines (format "also-%s.txt" (file-name-nondirectory file))
                         (tesmora-diagnostic-lines)))

  ;; Typing: each line of the translation into a new file, so that the
  ;; server follows eglot's own incremental changes. Every
  ;; TESMORA_TYPED_STEP lines, and at the end, the text so far and its
  ;; diagnostics are written as typed-LINES.lng and typed-LINES.txt, once
  ;; the diagnostics of the document's last version are in.
  (tesmora-open-managed (tesmora-setting "TESMORA_TYPED"))
  (set-buffer-file-coding-system 'utf-8-unix)
  (let ((step (string-to-number (tesmora-setting "TESMORA_TYPED_STEP")))
        (count (length tesmora-translation)))
    (cl-loop
     for line in tesmora-translation
     for number from 1
     do (goto-char (point-max))
     (insert line "\n")
     (when (or (zerop (% number step)) (= number count))
       (tesmora-wait-for-version (format "the typed file after line %d" number))
       (write-region nil nil (expand-file-name (format "typed-%d.lng" number) tesmora-out))
       (tesmora-write-lines (format "typed-%d.txt" number) (tesmora-diagnostic-lines)))))

  ;; The server must end by itself when asked to: shutdown, then exit.
  ;; eglot-shutdown would kill it straight after, so the steps are taken
  ;; here, on eglot's own connection.
  (setf (eglot--shutdown-requested server) t)
  (tesmora-answer "shutdown"
    (jsonrpc-request server :shutdown nil :timeout tesmora-wait-seconds))
  (jsonrpc-notify server :exit nil)
  (let ((process (jsonrpc--process server)))
    (tesmora-wait-for "end of the server after shutdown and exit"
                      (lambda () (not (process-live-p process))))
    (unless (eq (process-exit-status process) 0)
      (tesmora-fail "the server ended with status %s" (process-exit-status process)))))
(kill-emacs 0)
