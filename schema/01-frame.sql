-- Application frame: the event log.
CREATE TABLE LogEventos (
  cdSequencial IDENTITY,
  dtEvento DATE,
  hrEvento VARCHAR(8),
  dsEvento VARCHAR(100),
  dsLancamento VARCHAR(12),
  dsDocumento VARCHAR(12),
  vlValor NUMERIC(19,4),
  cdUsuario INTEGER,
  cdOpcao VARCHAR(2),
  DadosAlteracao TEXT
);
CREATE INDEX ix_LogEventos_dtEvento ON LogEventos (dtEvento);
-- The last event of one kind (the last backup, read at every start) without walking the log.
CREATE INDEX ix_LogEventos_opcao ON LogEventos (cdOpcao, dtEvento);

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
