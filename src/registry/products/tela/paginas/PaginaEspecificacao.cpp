// The page "Especificações" of the product screen.
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoColuna.h"
#include "products/tela/CdProduto.h"
#include "products/tela/CargaProduto.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "platform/core/Erro.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdRel.h"
#include "frame/util/FiltrosTecla.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace zv::cadprodutos {

namespace {

// The one-page product details print ("Especificações").
class TFrmRelEspecificacao : public TFrmMdRel {
public:
    // The whole print is laid out here from three ready texts, so the constructor's own code reads
    // no control and no table. The caller must pass the price already formatted, because it is
    // printed exactly as received.
    TFrmRelEspecificacao(const QString& titulo, const QString& preco, const QString& especificacao)
    {
        setObjectName(QStringLiteral("FrmRelEspecificacao"));
        setWindowTitle(QStringLiteral("Especificação dos produtos"));
        QRMdRel.titulo = QStringLiteral("Especificação dos produtos");
        QRLblTitulo->texto = titulo;
        const double l = QRMdRel.larguraUtil();
        // The three texts share one title band of height 20. The price line starts at 2 and is 6
        // high, so it ends at 8. The details start at 10 and are 8 high, ending at 18. A text
        // moved or added here has to keep clear of those ranges.
        zv::rel::Banda& corpo = QRMdRel.banda(zv::rel::TipoBanda::Titulo, 20);
        corpo.texto(0, 2, 30, 6, QStringLiteral("Preço:")).negrito();
        corpo.texto(32, 2, 60, 6, preco).negrito().chamado(QStringLiteral("QRLabel2"));
        // The details take the full usable width and wrap, since the memo's text can be far longer
        // than one printed line.
        corpo.texto(0, 10, l, 8, especificacao).comQuebra().chamado(QStringLiteral("QRMemo1"));
    }
};

} // namespace

// Creates the page's controls and stores them in the pointers the screen inherits, which are null
// until then. It has to run before liga and before anything reads those pointers. The grid has six
// columns: product headings in rows 0 to 2, additional codes in 3, the details in 4, sale options
// in 5 and 6, and health codes from 6 to 8.
void PaginaEspecificacao::monta()
{
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(3);

    // Headings of the product.
    tela.LblCod = rotulo("LblCod", QString());
    tela.LblProduto = rotulo("LblProduto", QString());
    tela.LblRefer = rotulo("LblRefer", QString());
    tela.LblCdBarras = rotulo("LblCdBarras", QString());
    tela.LblUnd = rotulo("LblUnd", QString());
    tela.LblForn = rotulo("LblForn", QString());
    tela.LblFab = rotulo("LblFab", QString());
    tela.LblAlterou = rotulo("LblAlterou", QStringLiteral("Preço alterado por: "));
    // The bold font starts as a copy of the label's own, so only the weight changes and the family
    // and size stay those of the screen.
    QFont negrito = tela.LblProduto->font();
    negrito.setBold(true);
    tela.LblCod->setFont(negrito);
    tela.LblProduto->setFont(negrito);
    auto* titulo = new QHBoxLayout;
    titulo->addWidget(tela.LblCod);
    // The stretch of 1 gives the name all the width the code leaves over.
    titulo->addWidget(tela.LblProduto, 1);
    g->addLayout(titulo, 0, 0, 1, 6);
    par(g, 1, 0, QStringLiteral("Referência:"), tela.LblRefer);
    par(g, 1, 1, QStringLiteral("Cód Barras:"), tela.LblCdBarras);
    par(g, 1, 2, QStringLiteral("Und:"), tela.LblUnd);
    par(g, 1, 3, QStringLiteral("Fornecedor:"), tela.LblForn);
    par(g, 1, 4, QStringLiteral("Fabricante:"), tela.LblFab);
    g->addWidget(tela.LblAlterou, 2, 0, 1, 3);

    tela.EdtPedidoEspecifc = cabecalho("EdtPedidoEspecifc");
    tela.EdtEstoqueEspecifc = cabecalho("EdtEstoqueEspecifc");
    // Fixed, yet in the base colour as the screen has always shown its headings.
    for (QLineEdit* e : {tela.EdtPedidoEspecifc, tela.EdtEstoqueEspecifc})
        pintaSomenteLeitura(e, false);
    tela.DtCadastro = campoData("DtCadastro");
    fixaCampo(tela.DtCadastro);
    par(g, 2, 3, QStringLiteral("Pedido"), tela.EdtPedidoEspecifc);
    par(g, 2, 4, QStringLiteral("Estoque"), tela.EdtEstoqueEspecifc);
    par(g, 2, 5, QStringLiteral("Data Cadastro"), tela.DtCadastro);

    tela.SgCodigos = grade("SgCodigos", QStringList(7, QStringLiteral("Código")));
    limitaCelulasAColuna(tela.SgCodigos, QStringLiteral("CodAdicional"), QStringLiteral("cdAdicional"));
    // The height is capped at the heading, one row and 6 pixels for the frame. With a heading of
    // 24 and a row of 30 that makes 60, so the single line of codes shows without blank space
    // under it.
    tela.SgCodigos->setMaximumHeight(tela.SgCodigos->horizontalHeader()->sizeHint().height() + tela.SgCodigos->rowHeight(0) + 6);
    par(g, 3, 0, QStringLiteral("Códigos Adicionais"), tela.SgCodigos, 6);

    tela.Memo1 = nomeia(new QPlainTextEdit, "Memo1");
    tela.Memo1->setMinimumHeight(90);
    // The limit comes from the table column, while the 800 in the caption below is fixed text. If
    // the column's size changes, the caption has to be changed by hand.
    limitaAColuna(tela.Memo1, QStringLiteral("Produto"), QStringLiteral("dsEspecificacao"));
    par(g, 4, 0, QStringLiteral("Especificações (até 800 caracteres)"), tela.Memo1, 6);

    tela.edtANP = campoDoProduto("edtANP", 90, "cdANP");
    tela.edtDiasValidade = edit("edtDiasValidade", 60, 4);
    AplicaFiltro(tela.edtDiasValidade, Filtro::SoDigito);
    tela.cbxPesoVariado = marca("cbxPesoVariado", QStringLiteral("Peso variado"));
    tela.RgImpressoraComanda = new TGrupoOpcoes(QStringLiteral("RgImpressoraComanda"), QStringLiteral("Impressora da comanda"),
                                           {QStringLiteral("Nenhum"), QStringLiteral("Local"), QStringLiteral("Bar"),
                                            QStringLiteral("Cozinha")},
                                           this);
    // The group starts hidden but keeps its place in row 5, columns 3 to 5, so showing it later
    // needs no change to the layout.
    tela.RgImpressoraComanda->hide();
    par(g, 5, 0, QStringLiteral("Cód. ANP"), tela.edtANP);
    par(g, 5, 1, QStringLiteral("Dias de validade"), tela.edtDiasValidade);
    g->addWidget(tela.cbxPesoVariado, 5, 2, Qt::AlignBottom);
    g->addWidget(tela.RgImpressoraComanda, 5, 3, 1, 3);
    tela.SpdBProdutoTipCli = nomeia(new QPushButton(QStringLiteral("Tipos de Cliente...")), "SpdBProdutoTipCli");
    tela.SpdBProdutoTipCli->setToolTip(QStringLiteral("Vincular Produto ao Tipo de Cliente"));
    g->addWidget(tela.SpdBProdutoTipCli, 6, 3, Qt::AlignLeft);

    // Health codes: veterinary and hospital supplies only.
    tela.lbGeap = rotulo("lbGeap", QStringLiteral("GEAP"));
    tela.lbSus = rotulo("lbSus", QStringLiteral("SUS"));
    tela.lbUnimed = rotulo("lbUnimed", QStringLiteral("Unimed"));
    tela.lbSimpro = rotulo("lbSimpro", QStringLiteral("Simpro"));
    tela.lbSaoLucas = rotulo("lbSaoLucas", QStringLiteral("São Lucas"));
    tela.lblCodigoMS = rotulo("lblCodigoMS", QStringLiteral("Registro MS"));
    tela.Label96 = rotulo("Label96", QStringLiteral("ANVISA"));
    tela.LblUnidade = rotulo("LblUnidade", QStringLiteral("Códigos de convênios:"));
    tela.edtGeap = campoDoProduto("edtGeap", 90, "cdGEAP");
    tela.edtSUS = campoDoProduto("edtSUS", 90, "cdSus");
    tela.edtUnimed = campoDoProduto("edtUnimed", 90, "cdUnimed");
    tela.edtSimpro = campoDoProduto("edtSimpro", 90, "cdSimpro");
    tela.edtSaoLucas = campoDoProduto("edtSaoLucas", 90, "cdSaoLucas");
    tela.EdtCodigoMS = campoDoProduto("EdtCodigoMS", 120, "codigoRegistroMS");
    // The filter set below is for typed digits, yet chkAnvisaClick puts the word "ISENTO" here by
    // setText, which does not pass through the keyboard. The word has 6 letters, so it also fits a
    // limit of 13.
    tela.EdtAnvisa = campoDoProduto("EdtAnvisa", 110, "cdAnvisa", 13);
    AplicaFiltro(tela.EdtAnvisa, Filtro::SoDigito);
    tela.chkAnvisa = marca("chkAnvisa", QStringLiteral("Isento de código Anvisa"));
    g->addWidget(tela.LblUnidade, 6, 0, 1, 2);
    par(g, 7, 0, tela.lbGeap, tela.edtGeap);
    par(g, 7, 1, tela.lbSus, tela.edtSUS);
    par(g, 7, 2, tela.lbUnimed, tela.edtUnimed);
    par(g, 7, 3, tela.lbSimpro, tela.edtSimpro);
    par(g, 7, 4, tela.lbSaoLucas, tela.edtSaoLucas);
    par(g, 8, 0, tela.lblCodigoMS, tela.EdtCodigoMS);
    par(g, 8, 1, tela.Label96, tela.EdtAnvisa);
    g->addWidget(tela.chkAnvisa, 8, 2, Qt::AlignBottom);
    // Captions and edits are separate widgets, so both have to be in this list. A health control
    // added to the page but not here would show for every product from the start. The list's type
    // is spelled out because the pointers are of different classes.
    for (QWidget* w : std::initializer_list<QWidget*>{tela.edtGeap, tela.edtSUS, tela.edtUnimed, tela.edtSimpro, tela.edtSaoLucas, tela.EdtCodigoMS,
                                                       tela.chkAnvisa, tela.EdtAnvisa, tela.lbGeap, tela.lbSus, tela.lbUnimed, tela.LblUnidade, tela.lbSimpro,
                                                       tela.lbSaoLucas, tela.lblCodigoMS, tela.Label96})
        w->hide();
    // Row 9 holds nothing and takes the spare height, which keeps the rows above together at the
    // top.
    g->setRowStretch(9, 1);
}

// Prints what the controls show at this moment, changes not saved yet included. The price comes
// from EdtValor of the price page, so that page must have been built too. Code 15 with the name
// "Arroz" gives the title "15 Arroz".
void PaginaEspecificacao::ImprimeEspecificacao()
{
    TFrmRelEspecificacao rel(tela.LblCod->text() + QLatin1Char(' ') + tela.LblProduto->text(), tela.EdtValor->text(),
                             tela.Memo1->toPlainText());
    rel.Preview();
}

// Needs the button that monta creates, so it runs after it.
void PaginaEspecificacao::liga()
{
    connect(tela.SpdBProdutoTipCli, &QPushButton::clicked, this, zv::guardado(this, [this] { SpdBProdutoTipCliClick(); }));
}

// Works with three sets of codes: the links as loaded, the links as chosen, and those stored,
// which another station may have changed meanwhile. Every path that reaches the save reloads the
// kept list afterwards, whether the save went through or not.
void PaginaEspecificacao::SpdBProdutoTipCliClick()
{
    // The links change the product at once: its change right comes before anything is chosen.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) == QLatin1String("N"))
        return;
    // The links as loaded with the product: the save writes only what the user changed from them.
    QList<int> carregados;
    // With no list loaded, value_or gives an empty one, so the starting set is simply empty. The
    // codes must be copied before the choice, which overwrites tiposClienteProduto. Taken
    // afterwards, both sets would be equal and no change could be seen.
    for (const TDOMTipoCliente& tipo : tela.tiposClienteProduto.value_or(QList<TDOMTipoCliente>()))
        carregados.append(tipo.codigo());
    tela.tiposClienteProduto = TBuscaObjeto::GetTipoClienteSelecionados(tela.tiposClienteProduto);
    tela.SpdBProdutoTipCli->setFlat(false);

    try {
        bool numero = false;
        // A text that is not a number leaves numero false and codigo 0.
        const int codigo = tela.EdtCodProd->text().trimmed().toInt(&numero);
        // An optional without a value and an optional holding an empty list are different answers:
        // the first says there is no choice, the second that the choice is to have no customer
        // type.
        std::optional<QList<int>> tipos;
        if (tela.tiposClienteProduto) {
            tipos.emplace();
            for (const TDOMTipoCliente& tipo : *tela.tiposClienteProduto)
                tipos->append(tipo.codigo());
        }
        // A product not saved yet (a new one shows a proposed code) has nothing to link.
        const bool gravado = numero && tela.Status != TFrmMdCadastro::Novo;
        // A new product proposing code 120 is passed as 0, while the same 120 on a product already
        // saved is passed as 120. Without this, links could be written for a code that is only
        // proposed.
        gravaTiposClienteDoProduto(tela.db(), gravado ? codigo : 0, carregados, tipos,
                                   QStringLiteral("os tipos de cliente do produto %1 - %2")
                                       .arg(codigo)
                                       .arg(tela.EdtDescricao->text().trimmed()));
        // The kept list mirrors what is stored, another station's links included.
        tela.MontarProdutosTipoCliente();
    } catch (const zv::db::CopiaVencida& e) {
        // This handler stands before the general one because handlers are tried in order. Another
        // station's change is an expected case, so it gives a warning and no entry in the error
        // log.
        zv::mensagens().avisa(zv::mensagemDe(e));
        tela.MontarProdutosTipoCliente();
    } catch (const std::exception& e) {
        // The log receives the detailed text of the error, the user the shorter message.
        RegistraErro(QStringLiteral("TFrmCdProduto.SpdBProdutoTipCliClick"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Erro ao incluir a lista de Produto por Tipo de Cliente!\r") + zv::mensagemDe(e));
        // Nothing was written: the kept list shows the stored links again.
        tela.MontarProdutosTipoCliente();
    }
}

// Sets text, lock and colour together so that they agree. Ticking the box overwrites the number in
// the edit, and unticking does not bring it back: the edit is then left empty.
void PaginaEspecificacao::chkAnvisaClick()
{
    // The locked registration shows the hint colour, the free one the edit's own.
    const auto fundo = [this](QPalette::ColorRole papel) {
        // The change is made on a copy of the edit's palette, so its other colours stay as they
        // are.
        QPalette p = tela.EdtAnvisa->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(papel));
        tela.EdtAnvisa->setPalette(p);
    };
    if (tela.chkAnvisa->isChecked()) {
        tela.EdtAnvisa->setText(QStringLiteral("ISENTO"));
        tela.EdtAnvisa->setReadOnly(true);
        fundo(QPalette::ToolTipBase);
        return;
    }
    tela.EdtAnvisa->setReadOnly(false);
    fundo(QPalette::Base);
    // Only the word itself is cleared. If this runs with the box unticked and a number such as
    // 1234567890123 in the edit, the number stays.
    if (tela.EdtAnvisa->text() == QLatin1String("ISENTO"))
        tela.EdtAnvisa->clear();
}

void PaginaEspecificacao::Memo1Enter()
{
    // The hook is suspended only in the full mode, and the flag records that it was this page that
    // did it.
    if (zv::FiltroTeclado::instancia().modo() != zv::FiltroTeclado::Modo::Completo)
        return;
    TFormPrincipal::NaoProcessaMsg();
    m_memoSemEnter = true;
}

void PaginaEspecificacao::Memo1Exit()
{
    // The decision rests on the flag and not on the mode, which may have changed while the memo
    // had the focus. The hook is resumed once for each suspension, and an exit without one leaves
    // it alone.
    if (!m_memoSemEnter)
        return;
    m_memoSemEnter = false;
    TFormPrincipal::ProcessaMsg();
}

} // namespace zv::cadprodutos
