-- Customer contact tools: the sellers' pre-sale bookings and the telemarketing agenda.

-- One row per booking of a date on which the customer's seller contacts the customer for a
-- pre-sale. dt_agendamento holds the booked day; dt_baixa, the settlement, is written by an
-- outside process and only read here.
CREATE TABLE Agendamento_PreVenda (
  id IDENTITY,
  cod_cliente INTEGER,
  cod_usuario INTEGER,
  dt_agendamento DATE,
  dt_baixa TIMESTAMP,
  obs TEXT
);
CREATE INDEX ix_Agendamento_PreVenda_cod_cliente ON Agendamento_PreVenda (cod_cliente);
CREATE INDEX ix_Agendamento_PreVenda_cod_usuario ON Agendamento_PreVenda (cod_usuario);

-- One row per scheduled phone call to a customer: the day to call (dtData), the dialogue, the day
-- of the last save (dtEmissao), the employee who calls (cdPessoa_1) and, once made, the day of
-- the call (DT_Ligacao) with dsFlag "N"; dsFlag "S" while the call is still to be made.
CREATE TABLE Telemarketing (
  cdCodigo IDENTITY,
  cdPessoa INTEGER,
  dtData DATE,
  dsMemo TEXT,
  dtEmissao DATE,
  cdPessoa_1 INTEGER,
  dsFlag VARCHAR(1),
  DT_Ligacao DATE
);
CREATE INDEX ix_Telemarketing_cdPessoa ON Telemarketing (cdPessoa);
CREATE INDEX ix_Telemarketing_dtData ON Telemarketing (dtData);
