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
