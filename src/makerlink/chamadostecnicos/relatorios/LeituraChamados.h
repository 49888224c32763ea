#pragma once
#include "makerlink/chamadostecnicos/relatorios/FiltrosChamado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

// What the service-call reports read: one function per report, its statements with bound values
// only (the same text on both engines), rows already typed (dates as QDate, times as text).
namespace zv::chamadostecnicos {

// A call as the call sheets print it, with its customer's address and type.
struct LinhaFichaChamado {
    int cdChamado = 0;
    QDate data;
    QString hrMarcada;
    QString tipo;      // letter
    QString status;    // letter
    int cdCliente = 0;
    QString cliente;
    QString tecnico;
    QString rua, numero, complemento, bairro, cidade, uf, cep;
    QString contato, causa, solucao;
    QString nmTipo;    // the customer's type name
};

// A call of the call lists.
struct LinhaChamado {
    int cdChamado = 0;
    QDate data;
    QString tipo;
    QString status;
    int cdCliente = 0;
    QString cliente;
    int cdTecnico = 0;
    QString tecnico;
    QString contato;
    QDate dtChegada;
    QDate dtSaida;
    QString causa;
    QString solucao;
};

// A customer not visited in the period, with its latest call by arrival date (none: temChamado
// false and the three texts empty).
struct LinhaNaoVisitado {
    int cdPessoa = 0;
    QString nome;
    bool temChamado = false;
    QDate ultimaVisita;  // arrival date of the latest call
    QString motivo;      // its requested service
    QString solucao;
};

// A line of the list page's printout.
struct LinhaListaChamado {
    int cdChamado = 0;
    QDate data;
    QString hrMarcada;
    QString hrChegada;      // hours and minutes without leading zeros ("8:5"), empty when none
    QString hrSaida;
    QString hrEncerramento; // "00:00:00" when none
    QString tipo;
    QString status;
    QString cliente;
    QString tecnico;
    QString publicoPrivado;
};

// The call sheet's rows: one per call and customer address (a call whose customer lacks an
// address, customer row or type, or whose technician has no employee row, has none).
QList<LinhaFichaChamado> leFichaChamado(const QSqlDatabase& db, int cdChamado);
// The customer's telephone numbers in the order they were stored.
QStringList telefonesCliente(const QSqlDatabase& db, int cdPessoa);

QList<LinhaChamado> leRelChamados(const QSqlDatabase& db, const FiltroRelChamados& filtro);
QList<LinhaNaoVisitado> leNaoVisitados(const QSqlDatabase& db, const FiltroNaoVisitados& filtro);
QList<LinhaChamado> leListagemEmail(const QSqlDatabase& db, const FiltroListagemEmail& filtro);
QList<LinhaListaChamado> leListaChamados(const QSqlDatabase& db, const FiltroListaChamados& filtro);

// Printed captions of a call's letters. Status: "A" " Aberto", "F" "Fechado", any other
// "Cancelado". Kind: "C" "Corretivo", "P" "Preventivo", "R" "Remoto", "G" "Garantia".
QString textoStatusChamado(const QString& letra);
QString textoTipoChamado(const QString& letra);
// The list printout's short kind: " Prev", "Corret", "Remoto", "Garant".
QString textoTipoChamadoCurto(const QString& letra);
// Hours and minutes of a time without leading zeros ("8:5"); empty for an invalid time.
QString horaMinutoSemZeros(const QTime& hora);

} // namespace zv::chamadostecnicos
