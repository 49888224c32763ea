#pragma once
#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;
class TFrmMdCadastro;
class TGrupoOpcoes;

// The filters both service-call registers put on their list page: the period, "Status", the kind
// of call, "Cliente" (public or private), the customer's name and the count of calls listed. Every
// change lists again.
namespace zv::chamadostecnicos {

struct FiltrosListaTela {
    QDateEdit* dtInic = nullptr;
    QDateEdit* dtFin = nullptr;
    TGrupoOpcoes* RGStatus = nullptr;
    TGrupoOpcoes* RGTipo = nullptr;
    TGrupoOpcoes* RGPubPriv = nullptr;
    QComboBox* CbnmCliente = nullptr;
    QLabel* LblListados = nullptr;
};

// How one register words them.
struct OpcoesFiltrosTela {
    QDate inicio;
    QDate fim;
    QStringList status;            // "Todos" and the captions of open, closed and cancelled calls
    QString tituloTipo;            // the kind group's title
    QStringList tipos;             // "Todos" and the kind captions, in the order of `filtrosTipo`
    QList<TipoChamadoFiltro> filtrosTipo;
};

// Builds the filters on the register's list page (the filter-field list gets "Todos", "NºChamado",
// "Técnico") and lists again on every change.
FiltrosListaTela montaFiltrosLista(TFrmMdCadastro* tela, const OpcoesFiltrosTela& opcoes);
// The list filter the widgets show, with the filter field and text of the list page.
FiltroListaChamados filtroDaTela(const FiltrosListaTela& w, const OpcoesFiltrosTela& opcoes, int campoFiltro, const QString& texto);

} // namespace zv::chamadostecnicos
