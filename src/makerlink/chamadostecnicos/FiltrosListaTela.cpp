/*
 * Builds the filter widgets of a call register's list page and later turns their state into the
 * filter that the list statement takes. The two halves are tied by position: the order of the
 * captions put into a group or list must match the order of the enum arrays that read it back.
 * Initial values are set before the signals are connected, so building the page does not list
 * through them, while later changes call AtualizaConsulta on the form.
 */
#include "makerlink/chamadostecnicos/FiltrosListaTela.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "makerlink/chamadostecnicos/CamposChamado.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace zv::chamadostecnicos {

FiltrosListaTela montaFiltrosLista(TFrmMdCadastro* tela, const OpcoesFiltrosTela& opcoes)
{
    QWidget* p = tela->TBSheetMdCadastroConsulta;
    {
        // Clearing and refilling the box would emit index changes while it is half filled; they
        // are held back until the block ends.
        const QSignalBlocker b(tela->CmbConsulta);
        tela->CmbConsulta->clear();
        tela->CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("NºChamado"), QStringLiteral("Técnico")});
        tela->CmbConsulta->setCurrentIndex(0);
    }
    FiltrosListaTela w;
    w.dtInic = CampoDataTela(p, "dtInic");
    w.dtInic->setDate(opcoes.inicio);
    w.dtFin = CampoDataTela(p, "dtFin");
    w.dtFin->setDate(opcoes.fim);
    w.RGStatus = new TGrupoOpcoes(QStringLiteral("RGStatus"), QStringLiteral("Status"), opcoes.status, p);
    // Index 1 is read back as Abertos, so the page starts on the open calls.
    w.RGStatus->setItemIndex(1);
    w.RGTipo = new TGrupoOpcoes(QStringLiteral("RGTipo"), opcoes.tituloTipo, opcoes.tipos, p);
    w.RGTipo->setItemIndex(0);
    w.RGPubPriv = new TGrupoOpcoes(QStringLiteral("RGPubPriv"), QStringLiteral("Cliente"),
                                   {QStringLiteral("Todos"), QStringLiteral("Privado"), QStringLiteral("Público")}, p);
    w.RGPubPriv->setItemIndex(0);
    w.CbnmCliente = lista(p, "CbnmCliente", true);
    w.CbnmCliente->setMinimumWidth(260);
    w.LblListados = new QLabel(QStringLiteral("Listados--> 0"), p);
    w.LblListados->setObjectName(QStringLiteral("LblListados"));

    auto* filtros = new QGridLayout;
    filtros->addWidget(RotuloCampo(p, "Label20", QStringLiteral("Período"), w.dtInic), 0, 0);
    filtros->addLayout(linhaPeriodo(p, w.dtInic, w.dtFin), 1, 0);
    filtros->addWidget(RotuloCampo(p, "Label21", QStringLiteral("Cliente"), w.CbnmCliente), 0, 1);
    filtros->addWidget(w.CbnmCliente, 1, 1);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(w.RGStatus);
    grupos->addWidget(w.RGTipo);
    grupos->addWidget(w.RGPubPriv);
    grupos->addStretch(1);
    // The period and customer rows go above what the page already holds and the count goes below
    // it, which needs a box layout.
    if (auto* l = qobject_cast<QBoxLayout*>(p->layout())) {
        l->insertLayout(0, filtros);
        l->insertLayout(1, grupos);
        l->addWidget(w.LblListados);
    }
    // The form is also the context object of the connections, so they end with it and the captured
    // pointer is not used afterwards.
    const auto relista = [tela] { tela->AtualizaConsulta(); };
    QObject::connect(w.dtInic, &QDateEdit::dateChanged, tela, relista);
    QObject::connect(w.dtFin, &QDateEdit::dateChanged, tela, relista);
    QObject::connect(w.RGStatus, &TGrupoOpcoes::clicado, tela, relista);
    QObject::connect(w.RGTipo, &TGrupoOpcoes::clicado, tela, relista);
    QObject::connect(w.RGPubPriv, &TGrupoOpcoes::clicado, tela, relista);
    // The customer filter is the box's text: a name chosen or typed lists again at once, so the
    // list (and its printout) always follows what the box reads.
    QObject::connect(w.CbnmCliente, &QComboBox::editTextChanged, tela, relista);
    return w;
}

FiltroListaChamados filtroDaTela(const FiltrosListaTela& w, const OpcoesFiltrosTela& opcoes, int campoFiltro, const QString& texto)
{
    FiltroListaChamados f;
    f.periodo = {w.dtInic->date(), w.dtFin->date()};
    const SituacaoLista situacoes[] = {SituacaoLista::Todos, SituacaoLista::Abertos, SituacaoLista::Baixados, SituacaoLista::Cancelados};
    f.situacao = situacoes[qBound(0, w.RGStatus->ItemIndex(), 3)];
    f.tipo = opcoes.filtrosTipo.value(w.RGTipo->ItemIndex(), TipoChamadoFiltro::Todos);
    const ClasseCliente classes[] = {ClasseCliente::Todos, ClasseCliente::Privado, ClasseCliente::Publico};
    f.classe = classes[qBound(0, w.RGPubPriv->ItemIndex(), 2)];
    if (w.CbnmCliente->currentText() != QLatin1String("(Todos)"))
        f.nmCliente = w.CbnmCliente->currentText();
    const CampoFiltroLista campos[] = {CampoFiltroLista::Todos, CampoFiltroLista::NumeroChamado, CampoFiltroLista::Tecnico};
    // Same order as the entries montaFiltrosLista puts into CmbConsulta.
    f.campo = campos[qBound(0, campoFiltro, 2)];
    f.texto = texto;
    return f;
}

} // namespace zv::chamadostecnicos
