#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// Maintenance contracts kept on the customers of the installations that sell them (Quillon.ini
// [CADASTROS] ClienteContratos lists their company identities; off everywhere else): the contract
// columns of Cliente, the planning of the preventive visits into Chamado and the contract report's
// statement. No widgets: the customer screen fills the values and asks the questions.
namespace zv::cadastros {

// Cliente.tpStatus, in the order of the screen's status list.
enum class StatusContrato { SemContrato, Aberto, Garantia, ACobrar, Fechado, Cancelado };
// "Sem Contrato", "Aberto", "Garantia", "A Cobrar", "Fechado", "Cancelado".
QStringList itensStatusContrato();

// The ten contract columns of Cliente as the customer save writes them (one contract per customer).
struct TContratoCliente {
    QString dsContrato;        // up to 10 characters
    QDate dtInicio, dtFim;
    int nrVisitas = 0;
    int tpStatus = 0;          // StatusContrato
    int nrObjeto = 0;          // the equipment (Objeto), 0 none
    int nrRamais = 0;
    QString dsEquipamentos;    // up to 100 characters
    QString dsOutros;          // up to 100 characters
    int cdTecnico = 0;         // the technician's person code, 0 none
};

// Whether this installation keeps contracts (the customer screen's pages, list columns and save).
bool contratosClientes();

namespace contratos {

inline constexpr const char* ClasseMetodoChamados = "TFrmCdCliente.Button1Click";

// The dates of `visitas` preventive visits (none when `visitas` is not above 0):
// - customer types 2 and 3 are visited quarterly: the first 1 March, June, September or December
//   after `hoje`, then every three months (the contract dates play no part);
// - any other type: the contract is cut into equal whole-day intervals; a running date starts at
//   the contract start, moves forward by the interval and back to the first day of its month for
//   each visit, and the visit is on that day, or on the contract end when that day is later.
QList<QDate> datasVisitas(int tipoCliente, const QDate& inicio, const QDate& fim, int visitas, const QDate& hoje);

// A customer that gets the visits.
struct TClienteVisitas {
    int cdPessoa = 0;
    QString nome;
    int tipo = 0; // customer type (Cliente.cdCodigo)
};

// The plan of the contract page: the same for every customer that gets it.
struct TPlanoVisitas {
    QDate inicio, fim;
    int visitas = 0;
    int cdTecnico = 0; // 0: none
};

// The customer has an open preventive call (status "A", kind "P") whose technician is an employee.
bool existeChamadoAberto(const QSqlDatabase& db, int cdPessoa);
// The other customers of a customer type, by code.
QList<TClienteVisitas> clientesMesmoTipo(const QSqlDatabase& db, int cdCodigo, int cdPessoa);

// The questions of the visit button, asked before anything is written.
QString perguntaChamadoAberto(const QString& nome);
QString perguntaMesmoTipo(int quantidade, const QString& nomeTipo);

// Who gets the visits: the customer (asked again when it already has an open preventive call),
// then, when the type has other customers and the user agrees to give them the same contract,
// each of them (again asked when it has an open call). `pergunta(texto, legenda)` answers Yes/No.
// Reads only; nothing is written.
QList<TClienteVisitas> escolheClientes(const QSqlDatabase& db, const TClienteVisitas& cliente, const QString& nomeTipo,
                                       const std::function<bool(const QString&, const QString&)>& pergunta);

// Writes the visits of every customer in one transaction: for each visit a Chamado row with the
// next call number, status "A", kind "P", cause "Visita preventiva", time "8:00:00", the
// technician and the customer's name (first 20 characters) as the contact. Answers the number of
// calls written. On a failure nothing is kept, the error log gets the reason and zv::Erro with
// the reason is thrown.
int gravaChamados(const QSqlDatabase& db, const QList<TClienteVisitas>& clientes, const TPlanoVisitas& plano,
                  const QDate& hoje);

// The contract report's statement: the customers with an address and their contract, by name.
// `status` is an index of "Todos" + itensStatusContrato() (0: any status); `nrObjeto` only that
// equipment; the period on the contract start (`periodoFinal` false) or end, both days included.
ConsultaPreparada consultaRelatorioContratos(int status, std::optional<int> nrObjeto, bool periodoFinal,
                                             const QDate& inicio, const QDate& fim);

} // namespace contratos
} // namespace zv::cadastros
