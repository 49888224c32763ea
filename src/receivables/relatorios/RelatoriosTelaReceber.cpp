/*
 * Adds to the receivables screen its print page, a button for settling by date and an F11 action
 * that prints the related sales. The helper object is a child of the screen: that is how
 * relatoriosReceber() finds it again and how anexaRelatoriosReceber() avoids a second set of
 * controls. The button passes a request to the baixasPorData() action and refreshes the screen if
 * it ran. The F11 action collects launches from the screen's list, queries their items and
 * previews them in a TFrmRelEntSai local to the call.
 */
#include "receivables/relatorios/RelatoriosTelaReceber.h"

#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/ListasReceber.h"
#include "receivables/relatorios/PaginaRelReceber.h"
#include "receivables/relatorios/VendasRelacionadas.h"
#include "sales/relatorios/RelEntSai.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace zv::receber {

namespace {

// The layout of `pai`'s tree that holds `w` directly.
QLayout* layoutCom(QLayout* l, QWidget* w)
{
    // Ends the recursion: itemAt(i)->layout() is null for an item that holds a widget or a spacer.
    if (!l)
        return nullptr;
    // indexOf() sees only the direct items of a layout, so nested layouts are searched one by one
    // below. Layouts that belong to child widgets are not entered.
    if (l->indexOf(w) >= 0)
        return l;
    for (int i = 0; i < l->count(); ++i)
        if (QLayout* r = layoutCom(l->itemAt(i)->layout(), w))
            return r;
    return nullptr;
}

} // namespace

TRelatoriosReceber::TRelatoriosReceber(TFrmReceber* tela)
    : QObject(tela)
    , m_tela(tela)
{
    // relatoriosReceber() searches for this name; the two must stay equal.
    setObjectName(QStringLiteral("RelatoriosReceber"));
    const ConfiguracaoReceber config = leConfiguracao(TTelaMdi::db());
    // Any setting that does not begin with a capital N turns the card option on, an empty one
    // included.
    pagina = new TPaginaRelReceber(tela, !config.cartao.startsWith(QLatin1Char('N')));

    BitBtn1 = new QPushButton(QStringLiteral("Baixas&2..."), tela->TbsLista);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Baixa nas contas a receber de uma determinada data"));
    // The button goes into the grid that holds the card check box. The cast gives null if that
    // layout is missing or is not a grid, and the button is then not placed in a layout.
    if (auto* grade = qobject_cast<QGridLayout*>(layoutCom(tela->TbsLista->layout(), tela->CkbCartao)))
        grade->addWidget(BitBtn1, 2, 4);
    habilitaBaixas2();
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(tela, [this] { BitBtn1Click(); }));
    // clicked() comes from the user and not from setChecked(), so code that changes the box must
    // call habilitaBaixas2() itself.
    connect(tela->CkbCartao, &QCheckBox::clicked, this, [this] { habilitaBaixas2(); });

    Relatrio1 = new QAction(QStringLiteral("Imprimir as vendas relacionadas..."), tela);
    Relatrio1->setObjectName(QStringLiteral("Relatrio1"));
    Relatrio1->setShortcut(QKeySequence(Qt::Key_F11));
    Relatrio1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    tela->DBGrdConsulta->insertAction(tela->Help1, Relatrio1);
    // The shortcut works in the widgets that hold the action and in their children. Adding it to
    // the tab makes F11 work throughout the list tab, not only in the grid.
    tela->TbsLista->addAction(Relatrio1);
    connect(Relatrio1, &QAction::triggered, this, zv::guardado(tela, [this] { Relatrio1Click(); }));
}

void TRelatoriosReceber::habilitaBaixas2()
{
    // Available only while an action is registered for settling by date and the list is not
    // showing cards.
    BitBtn1->setEnabled(!baixasPorData().vazio() && !m_tela->CkbCartao->isChecked());
}

void TRelatoriosReceber::BitBtn1Click()
{
    // Any answer other than "S" ends the click before a request is built.
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("B")) != QLatin1String("S"))
        return;
    PedidoBaixaData p;
    p.tela = m_tela;
    p.vTipo = m_tela->CkbCartao->isChecked() ? QStringLiteral("C") : QStringLiteral("R");
    p.titulo = QStringLiteral("Baixa nas contas a receber de uma determinada data");
    // False means that the action did not run; the screen is then left as it is, without a
    // refresh.
    if (!executaAcao(baixasPorData(), p)) {
        zv::mensagens().informa(mensagemIndisponivel());
        return;
    }
    m_tela->AtualizaCampos();
}

void TRelatoriosReceber::Relatrio1Click()
{
    ModeloReceber* m = m_tela->modelo();
    if (!m || m->rowCount() == 0)
        return;
    const QModelIndex atual = m_tela->DBGrdConsulta->currentIndex();
    // Without a current cell the first row stands in; it exists because an empty list has already
    // returned.
    const int linha = atual.isValid() ? atual.row() : 0;
    const int pessoa = m->valorCampo(linha, QStringLiteral("cdPessoa")).toInt();
    QStringList lancamentos;
    if (zv::mensagens().pergunta(QStringLiteral("Clique \"Sim\" para imprimir os itens de todas as vendas ou \"Não\" "
                                                "para imprimir somente da venda selecionada!"))) {
        // Every listed launch, also those of the pages not loaded yet.
        m_tela->leListaInteira();
        // A launch shown on several rows is added once for each of them.
        for (int i = 0; i < m->rowCount(); ++i)
            lancamentos << m->valorCampo(i, QStringLiteral("Lançamento")).toString();
    } else {
        lancamentos << m->valorCampo(linha, QStringLiteral("Lançamento")).toString();
    }
    const SqlRelatorio consulta = montaConsultaVendasRelacionadas(lancamentos, pessoa, m_tela->CkbCartao->isChecked());
    QString titulo;
    // The title names the search in use, judged by which field is visible. Of the combo text only
    // the part before the first bar is kept: "ABC|12" gives "ABC".
    if (m_tela->CbxPesquisa->isVisible())
        titulo = QStringLiteral("Cliente :") + m_tela->CbxPesquisa->currentText().section(QLatin1Char('|'), 0, 0);
    else if (m_tela->EdtCdCodigo->isVisible())
        titulo = QStringLiteral("Código :") + m_tela->EdtCdCodigo->text();
    else
        titulo = QStringLiteral("Lançamento / Documento :") + m_tela->EdtPesquisa->text();
    const QString periodo = m_tela->DtPesquisa1->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                            + m_tela->DtPesquisa2->date().toString(QStringLiteral("dd/MM/yyyy"));
    TFrmRelEntSai rel;
    // The SQL is prepared first, then each value is bound by its parameter name, and only then is
    // the query run.
    rel.ADOQryRelDados.prepara(consulta.sql);
    for (auto it = consulta.valores.cbegin(); it != consulta.valores.cend(); ++it)
        rel.ADOQryRelDados.param(it.key(), it.value());
    rel.ADOQryRelDados.executa();
    rel.agrupaPorLancamento();
    rel.QRLblTitulo->texto = titulo;
    rel.QRLblPeriodo->texto = periodo;
    rel.QRLblSelecao->visivel = false;
    rel.QRLblSelec->visivel = false;
    const TEstadoLogin& login = EstadoLogin();
    // Patient, doctor and agreement only for hospital supply stores.
    if (login.ramoAtividade != QLatin1String("H"))
        for (zv::rel::Elemento* e : {rel.QRLabel22, rel.QrlPaciente, rel.QRLabel25, rel.QRExpr23, rel.QRLabel23, rel.QrlMedico,
                                     rel.QRLabel24, rel.QrlConvenio})
            e->visivel = false;
    // Tested first, so a dealership keeps the second line for the chassis even when batch and
    // expiry are switched off.
    if (login.concessionaria == QLatin1String("S")) {
        rel.QRLabel29->texto = QStringLiteral("Chassi:");
    } else if (!login.habilitaLoteValidade) {
        rel.QRBand1->altura = 4.5; // one line: no batch line
        rel.QRLabel29->visivel = false;
        rel.QRLabel26->visivel = false;
    }
    rel.Preview();
}

// Can be called repeatedly for the same screen. The screen owns the result, so callers must not
// delete it, and tela must not be null because the constructor uses its widgets.
TRelatoriosReceber* anexaRelatoriosReceber(TFrmReceber* tela)
{
    if (TRelatoriosReceber* r = relatoriosReceber(tela))
        return r;
    return new TRelatoriosReceber(tela);
}

TRelatoriosReceber* relatoriosReceber(QObject* tela)
{
    // Only direct children are searched, so a helper belonging to a screen nested inside this one
    // is not returned. A null screen gives null.
    return tela ? tela->findChild<TRelatoriosReceber*>(QStringLiteral("RelatoriosReceber"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

} // namespace zv::receber

#include "moc_RelatoriosTelaReceber.cpp"
