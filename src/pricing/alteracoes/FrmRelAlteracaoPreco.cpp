/*
 * Collects the filter for the price-change report and previews the result. The constructor builds
 * the controls, fills the lists and then connects the signals. Imprimir() calls imprimeUm() for
 * rises and then for falls; that turns the controls into a FiltroAlteracaoPreco, has the query
 * built and shows a preview or a message. The employee can be picked in CBCliente or typed as a
 * code in cbxCod, and two handlers carry the choice across. Positions in the option groups and the
 * order list are passed on as numbers, so their order matters.
 */
#include "pricing/alteracoes/FrmRelAlteracaoPreco.h"

#include "pricing/alteracoes/ConsultaAlteracaoPreco.h"
#include "pricing/alteracoes/RelAlteracaoPreco.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::precos {

TfrmRelAlteracaoPreco::TfrmRelAlteracaoPreco(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmRelAlteracaoPreco"));
    setWindowTitle(QStringLiteral("Preços alterados no período"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Preços Alterados"), this, true));
    auto* g = new QGridLayout;
    dtpDTinicial = CampoDataTela(this, "dtpDTinicial");
    dtpDTfinal = CampoDataTela(this, "dtpDTfinal");
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloCampo(this, "lblAlterados", QStringLiteral("Alterados de"), dtpDTinicial));
    periodo->addWidget(dtpDTinicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(dtpDTfinal);
    periodo->addStretch();
    g->addLayout(periodo, 0, 0, 1, 3);
    CBCliente = new QComboBox(this);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    auto* funcionarios = new TListaCodigos(CBCliente);
    funcionarios->defineTodos(QStringLiteral("<<Todos>>"), TListaCodigos::LugarTodos::Inicio);
    cbxCod = new QLineEdit(this);
    cbxCod->setObjectName(QStringLiteral("cbxCod"));
    cbxCod->setMaximumWidth(80);
    AplicaFiltro(cbxCod, Filtro::SoDigito);
    g->addWidget(RotuloCampo(this, "lblFuncionario", QStringLiteral("Funcionário (Operador)"), CBCliente), 1, 0);
    g->addWidget(CBCliente, 1, 1);
    g->addWidget(cbxCod, 1, 2);
    CbxGrupo = new QComboBox(this);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    new TListaCodigos(CbxGrupo, TListaCodigos::Forma::NomeCodigo);
    g->addWidget(RotuloCampo(this, "lblGrupo", QStringLiteral("Pesquisar por Grupo:"), CbxGrupo), 2, 0);
    g->addWidget(CbxGrupo, 2, 1, 1, 2);
    CbxOrdenar = new QComboBox(this);
    CbxOrdenar->setObjectName(QStringLiteral("CbxOrdenar"));
    // The positions are the values of FiltroAlteracaoPreco::ordem, so the items cannot be
    // reordered without changing the query's ORDER BY choice.
    CbxOrdenar->addItems({QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"), QStringLiteral("GRUPO")});
    CbxOrdenar->setCurrentIndex(1);
    g->addWidget(RotuloCampo(this, "lblOrdenar", QStringLiteral("Ordenar por:"), CbxOrdenar), 3, 0);
    g->addWidget(CbxOrdenar, 3, 1);
    raiz->addLayout(g);
    auto* grupos = new QHBoxLayout;
    // Positions 0 to 6 go out unchanged as FiltroAlteracaoPreco::escolha, and 7, Nenhum, means no
    // report from this group. An item inserted before Nenhum would shift the 7 tested in
    // atualizaBotao and Imprimir().
    rgAumento = new TGrupoOpcoes(QStringLiteral("rgAumento"), QStringLiteral("Aumento no preço de:"),
                                 {QStringLiteral("Compra"), QStringLiteral("Atacado"), QStringLiteral("Varejo"),
                                  QStringLiteral("Atacado ou Varejo"), QStringLiteral("Atacado ou Varejo ou Compra"),
                                  QStringLiteral("Atacado e Varejo"), QStringLiteral("Atacado e Varejo e Compra"), QStringLiteral("Nenhum")},
                                 this, Qt::Vertical);
    rgBaixa = new TGrupoOpcoes(QStringLiteral("rgBaixa"), QStringLiteral("Baixa no preço de:"),
                               {QStringLiteral("Compra"), QStringLiteral("Atacado"), QStringLiteral("Varejo"),
                                QStringLiteral("Atacado ou Varejo"), QStringLiteral("Atado ou Varejo ou Compra"),
                                QStringLiteral("Atacado e Varejo"), QStringLiteral("Atacado e Varejo e Compra"), QStringLiteral("Nenhum")},
                               this, Qt::Vertical);
    // With retail chosen in both groups, an untouched screen asks for two reports, the rises and
    // then the falls.
    rgAumento->setItemIndex(2);
    rgBaixa->setItemIndex(2);
    grupos->addWidget(rgAumento);
    grupos->addWidget(rgBaixa);
    raiz->addLayout(grupos);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));

    // Both ends start on the same date, which is a full one-day period because the query counts
    // the end day.
    const QDate hoje = zv::db::Relogio::dataExecucao();
    dtpDTinicial->setDate(hoje);
    dtpDTfinal->setDate(hoje);
    funcionarios->preencheRegistros(funcionariosAtivos(db()), TListaCodigos::OfereceTodos::Escolhido);
    TListaCodigos::de(CbxGrupo)->preencheRegistros(TDAOLojaConsultas::getGrupos(), TListaCodigos::OfereceTodos::Escolhido);

    // Printing is off only when both groups are at Nenhum; one real choice in either is enough.
    const auto atualizaBotao = [this] { btnImprimir->setEnabled(!(rgAumento->ItemIndex() == 7 && rgBaixa->ItemIndex() == 7)); };
    connect(rgAumento, &TGrupoOpcoes::clicado, this, atualizaBotao);
    connect(rgBaixa, &TGrupoOpcoes::clicado, this, atualizaBotao);
    // activated comes only from the user's own choice, so the changes CodigoDigitado() makes to
    // the list do not come back here. An entry without a code empties the field.
    connect(CBCliente, &QComboBox::activated, this, [this] {
        const auto codigo = TListaCodigos::de(CBCliente)->codigo();
        cbxCod->setText(codigo ? QString::number(*codigo) : QString());
    });
    connect(cbxCod, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { CodigoDigitado(); }));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { Imprimir(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TfrmRelAlteracaoPreco::CodigoDigitado()
{
    // An empty field leaves the chosen employee as it is; it does not go back to all.
    if (cbxCod->text().isEmpty())
        return;
    TListaCodigos* funcionarios = TListaCodigos::de(CBCliente);
    // toInt() yields 0 for a number too large for an int, and that 0 is looked up like any other
    // code.
    if (!funcionarios->escolhe(cbxCod->text().toInt())) {
        zv::mensagens().avisa(QStringLiteral("Funcionário não encontrado"));
        funcionarios->escolheTodos();
        cbxCod->clear();
    }
}

bool TfrmRelAlteracaoPreco::imprimeUm(int escolha, bool aumento)
{
    FiltroAlteracaoPreco f;
    f.escolha = escolha;
    f.aumento = aumento;
    f.inicio = dtpDTinicial->date();
    f.fim = dtpDTfinal->date();
    // The query adds the employee and group conditions only for codes above 0, so the -1 given
    // when no code is chosen leaves that filter out.
    f.cdPessoa = TListaCodigos::de(CBCliente)->codigoOu(-1);
    f.cdGrupo = TListaCodigos::de(CbxGrupo)->codigoOu(-1);
    f.ordem = CbxOrdenar->currentIndex();
    const RelatorioAlteracaoPreco r = relatorioAlteracaoPreco(f);
    const QString funcionario = CBCliente->currentText().toUpper();
    const QString grupo = f.cdGrupo > 0 ? TListaCodigos::de(CbxGrupo)->nome() : TListaCodigos::Todos;
    // r.titulo ends in "entre ", so this supplies the two dates with " e " between them; the
    // employee follows after a colon.
    const QString periodo = f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" e ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    TrelAlteracaoPreco rel(r, r.titulo + periodo + QStringLiteral(": ") + funcionario,
                           QStringLiteral("Funcionário: ") + funcionario + QStringLiteral(",Grupo: ") + grupo);
    // An empty result ends here with the message made for this choice and direction, and no
    // preview opens.
    if (!rel.temLinhas()) {
        zv::mensagens().informa(r.semLinhas);
        return false;
    }
    rel.Preview();
    return true;
}

void TfrmRelAlteracaoPreco::Imprimir()
{
    if (rgAumento->ItemIndex() == 7 && rgBaixa->ItemIndex() == 7)
        return;
    btnImprimir->setEnabled(false);
    // The result of imprimeUm() is not used: a rise report with no rows shows its message and the
    // falls are still tried.
    if (rgAumento->ItemIndex() != 7)
        imprimeUm(rgAumento->ItemIndex(), true);
    if (rgBaixa->ItemIndex() != 7)
        imprimeUm(rgBaixa->ItemIndex(), false);
    btnImprimir->setEnabled(true);
}

} // namespace zv::precos

#include "moc_FrmRelAlteracaoPreco.cpp"
