-- Sales: loans of returnable containers (products of unit "CXR") written by the sale save; the
-- container screen of the after-sale library keeps them through the sales store.

-- One row per loan, keyed by the number of the launch that carried the containers: the sale adds
-- every container line of its launch to the one row. cdFuncionario is the user who recorded it,
-- qtdEmprestada the whole containers lent, dtEmprestimo the server's date (no time of day).
CREATE TABLE EmprestimoVasilhames (
  dsLancamento VARCHAR(10) NOT NULL PRIMARY KEY,
  cdPessoa INTEGER,
  cdFuncionario INTEGER,
  qtdEmprestada INTEGER,
  dtEmprestimo DATE
);
CREATE INDEX ix_EmprestimoVasilhames_cdPessoa ON EmprestimoVasilhames (cdPessoa);
CREATE INDEX ix_EmprestimoVasilhames_dtEmprestimo ON EmprestimoVasilhames (dtEmprestimo);
