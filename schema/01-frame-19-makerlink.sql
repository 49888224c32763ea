-- Maker link: the stored executable and the system-change messages.

-- Stored executable of each program of the family sharing the database (row cdSistema = 1 is this
-- program). The insert names no columns: keep this column order.
CREATE TABLE ProgramasQuillon (
  cdSistema INTEGER NOT NULL PRIMARY KEY,
  nrVersao VARCHAR(30),
  dsBinary BLOB,
  Flag INTEGER
);

-- System-change messages, written by the maker outside the program.
CREATE TABLE Mensagem (
  cdMensagem INTEGER NOT NULL PRIMARY KEY,
  dsSistema VARCHAR(50),
  dtAlteracao TIMESTAMP,
  dsAlteracao VARCHAR(5000)
);
CREATE INDEX ix_Mensagem_dtAlteracao ON Mensagem (dtAlteracao);

-- One copy of each message per user, with its read mark (lido: 0 unread, 1 read).
CREATE TABLE MensagemUsuarios (
  cdMensagemUsuarios IDENTITY,
  cdMensagem INTEGER,
  cdUsuario INTEGER,
  lido SMALLINT NOT NULL DEFAULT 0
);
CREATE INDEX ix_MensagemUsuarios_cdUsuario ON MensagemUsuarios (cdUsuario, lido);
CREATE INDEX ix_MensagemUsuarios_cdMensagem ON MensagemUsuarios (cdMensagem);
