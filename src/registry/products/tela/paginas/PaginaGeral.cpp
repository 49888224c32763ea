// The page "Geral" of the product screen.
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/CdProduto.h"

#include "products/comum/AberturaProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/paginas/PaginaPreco.h"

#include "frame/forms/CampoNumero.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/FuncoesRede.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/Validacao.h"
#include "platform/core/Erro.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zv::cadprodutos {

namespace {

// Both texts go to lblLoadingImage, which doubles as the status line under the picture: the first
// when there is no path, the second put back after a successful load so that the label is ready
// for its next showing.
const QString SemImagem = QStringLiteral("Imagem não inserida");
const QString CarregandoImagem = QStringLiteral("Carregando imagem...");

// The picture fitted into its frame, proportions kept.
void ajustaFoto(QLabel* imagem)
{
    // Works on the pixmap already in the label, so callers must set the picture first; a label
    // without one is left as it is.
    const QPixmap foto = imagem->pixmap();
    if (foto.isNull())
        return;
    // Four pixels are taken off each dimension of the label's inner area. With an inner area of
    // 150 by 120 the box is 146 by 116, and an 800 by 600 photo, limited by its width, comes out
    // at about 146 by 109.
    const QSize caixa = imagem->contentsRect().size() - QSize(4, 4);
    // Only shrinks: a picture that already fits keeps its own size. The scaled copy replaces the
    // original in the label, so a frame that grows later does not get the lost detail back.
    if (foto.width() > caixa.width() || foto.height() > caixa.height())
        imagem->setPixmap(foto.scaled(caixa, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// Exit of a number edit: an empty text (or a single blank, when `branco`) reads zero; the value is
// written with `casas` decimals. A text that is not a number is refused as the conversion refuses it.
void saiNumero(QLineEdit* e, bool branco, int casas = 3)
{
    const QString t = e->text();
    // The blank counts as zero only for callers passing `branco`; for the others it goes on to the
    // number conversion like any other text.
    if (t.isEmpty() || (branco && t == QLatin1String(" "))) {
        e->setText(zv::formataNumero(0, casas, false));
        return;
    }
    bool ok = false;
    const double v = numero(t, &ok);
    // The exception leaves before the edit is rewritten, so the refused text stays there for the
    // user to correct.
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um valor válido").arg(t));
    e->setText(zv::formataNumero(v, casas, false));
}

} // namespace

// Creates the page's widgets and keeps their pointers in `tela`, which is how the handlers below
// and the other pages reach them. Each widget has to exist before the `par` call that places it.
// No handler is connected here; that leaves this method with construction and layout only.
void PaginaGeral::monta()
{
    auto* g = new QGridLayout(this);
    g->setVerticalSpacing(4);

    tela.EdtCodProd = codigoDoProduto("EdtCodProd", 70, "cdProduto");
    tela.EdtDescricao = campoDoProduto("EdtDescricao", 300, "nmProduto");
    tela.EdtNotaFiscal = campoDoProduto("EdtNotaFiscal", 300, "dsProdutoNota");
    tela.EdtCodFabrica = campoDoProduto("EdtCodFabrica", 120, "cdFabricante");
    tela.EdtcEAN = campoDoProduto("EdtcEAN", 120, "cEAN");
    tela.EdtReferencia = campoDoProduto("EdtReferencia", 120, "dsReferencia");
    tela.EdtCodigoDic = campoDoProduto("EdtCodigoDic", 100, "cdCodigoDic");
    tela.EdtCodigoDic->setToolTip(QStringLiteral("Referência ou código interno do produto"));
    tela.EdtPrateleira = campoDoProduto("EdtPrateleira", 80, "dsPrateleira", 10);
    tela.EdtEmbalagem = campoDoProduto("EdtEmbalagem", 80, "dsEmbalagem");
    tela.EdtCodPedidoOnline = codigoDoProduto("EdtCodPedidoOnline", 70, "codPedidoOnline");
    AplicaFiltro(tela.EdtCodPedidoOnline, Filtro::SoDigito);
    tela.edtCdNutricionalBalanca = campoDoProduto("edtCdNutricionalBalanca", 70, "cdNutricionalBalanca");
    tela.EdtUnd = combo("EdtUnd", {}, 80);
    tela.DtCompra = campoData("DtCompra");
    // The date of the last purchase is the goods receipt's: shown, never typed.
    fixaCampo(tela.DtCompra);
    tela.CkbAtivosD = marca("CkbAtivosD", QStringLiteral("Ativo"));
    tela.CkbAtivosD->setToolTip(QStringLiteral("Ativa ou desativa o produto"));

    MarcaObrigatorio(tela.EdtDescricao);
    MarcaObrigatorio(tela.EdtNotaFiscal);
    MarcaObrigatorio(tela.EdtUnd);

    // The numbers given to `par` are row, column and, optionally, how many columns the pair spans.
    // In this row the description starts at column 1 and spans 3, filling columns 1 to 3, so the
    // unit goes to column 4 and the active mark to column 5.
    par(g, 0, 0, QStringLiteral("Código"), tela.EdtCodProd);
    par(g, 0, 1, QStringLiteral("Descrição"), tela.EdtDescricao, 3);
    par(g, 0, 4, QStringLiteral("Und"), tela.EdtUnd);
    g->addWidget(tela.CkbAtivosD, 0, 5, Qt::AlignBottom);
    par(g, 1, 0, QStringLiteral("Cód. Pedido Online"), tela.EdtCodPedidoOnline);
    par(g, 1, 1, QStringLiteral("Descrição Nota Fiscal"), tela.EdtNotaFiscal, 3);
    par(g, 1, 4, QStringLiteral("Ultima Entrada"), tela.DtCompra, 2);
    par(g, 2, 0, QStringLiteral("Cód Barras"), tela.EdtCodFabrica);
    par(g, 2, 1, QStringLiteral("cEAN (Und. Compra)"), tela.EdtcEAN);
    par(g, 2, 2, QStringLiteral("Referência Fábrica"), tela.EdtReferencia);
    par(g, 2, 3, QStringLiteral("Referência Interna"), tela.EdtCodigoDic);
    par(g, 2, 4, QStringLiteral("Prateleira"), tela.EdtPrateleira);
    par(g, 2, 5, QStringLiteral("Embalagem"), tela.EdtEmbalagem);

    // Supplier, maker, group and subgroup: code, look-up and name.
    tela.CbxCdFornecedor = codigoDoProduto("CbxCdFornecedor", 60, "cdPessoa");
    tela.CbxFornecedor = cabecalho("CbxFornecedor");
    tela.Edt_Uf_Forneced = cabecalho("Edt_Uf_Forneced");
    tela.Edt_Uf_Forneced->setMaximumWidth(40);
    tela.BtnFornecedor = botaoBusca("BtnFornecedor", QStringLiteral("Procurar fornecedor"));
    tela.EdtCdFabricante = codigoDoProduto("EdtCdFabricante", 60, "cdPessoa_1");
    // The maker's name is a combo, unlike the names of supplier, group and subgroup, so
    // CbxFabricanteChange must look at the current index as well as at the text.
    tela.CbxFabricante = combo("CbxFabricante");
    tela.BtnFabricante = botaoBusca("BtnFabricante", QStringLiteral("Procurar fabricante"));
    tela.EdtCdGrupo = codigoDoProduto("EdtCdGrupo", 60, "cdGrupo");
    tela.CbGrupo = cabecalho("CbGrupo");
    tela.BtnGrupo = botaoBusca("BtnGrupo", QStringLiteral("Procurar grupo"));
    tela.EdtcdSubGrupo = codigoDoProduto("EdtcdSubGrupo", 60, "cdSubGrupo");
    tela.CmbSubGrupo = cabecalho("CmbSubGrupo");
    tela.BtnSubGrupo = botaoBusca("BtnSubGrupo", QStringLiteral("Procurar sub-grupo"));
    // The filter and the mandatory mark go on the code edits, not on the names beside them: the
    // code is what identifies the record, and the change handlers empty it when a name finds
    // nothing.
    for (QLineEdit* e : {tela.CbxCdFornecedor, tela.EdtCdFabricante, tela.EdtCdGrupo, tela.EdtcdSubGrupo}) {
        AplicaFiltro(e, Filtro::SoNumero);
        MarcaObrigatorio(e);
    }
    auto* fornecedor = codigoNome(tela.CbxCdFornecedor, tela.BtnFornecedor, tela.CbxFornecedor);
    // The state joins the supplier's own row of code, button and name, so it needs no grid cell
    // and moves with them.
    fornecedor->layout()->addWidget(tela.Edt_Uf_Forneced);
    par(g, 3, 0, QStringLiteral("Fornecedor"), fornecedor, 3);
    par(g, 3, 3, QStringLiteral("Fabricante"), codigoNome(tela.EdtCdFabricante, tela.BtnFabricante, tela.CbxFabricante), 3);
    par(g, 4, 0, QStringLiteral("Grupo"), codigoNome(tela.EdtCdGrupo, tela.BtnGrupo, tela.CbGrupo), 3);
    par(g, 4, 3, QStringLiteral("Sub-Grupo"), codigoNome(tela.EdtcdSubGrupo, tela.BtnSubGrupo, tela.CmbSubGrupo), 3);

    // Stock, weights and quantities.
    tela.EdtQtdMinima = valor("EdtQtdMinima");
    tela.EdtQtdMaxima = valor("EdtQtdMaxima");
    tela.EdtQtdReal = valor("EdtQtdReal");
    tela.EdtQtdContabil = valor("EdtQtdContabil");
    tela.EdtPeso = valor("EdtPeso");
    tela.EdtPesoBruto = valor("EdtPesoBruto");
    tela.EdtFatorAtacarejo = valor("EdtFatorAtacarejo");
    tela.EdtFatorAtacarejo->setToolTip(QStringLiteral("Fator que define se o preço será de atacado no ato da venda. Somente para "
                                                 "empresa que vende como atacarejo."));
    // Quantities and weights as long as their columns' largest value, with every decimal they keep.
    for (const auto& [e, coluna] : {std::pair{tela.EdtQtdMinima, "nrQtdMinima"}, std::pair{tela.EdtQtdMaxima, "nrQtdMaxima"},
                                    std::pair{tela.EdtQtdReal, "nrQtdreal"}, std::pair{tela.EdtQtdContabil, "nrQtdContab"},
                                    std::pair{tela.EdtPeso, "nrPeso"}, std::pair{tela.EdtPesoBruto, "nrPesoBruto"},
                                    std::pair{tela.EdtFatorAtacarejo, "nrQtdAtacarejo"}})
        ligaNumeroAColuna(e, TipoNumero::Quantidade, QStringLiteral("Produto"), QString::fromLatin1(coluna));
    // Both quantities are fixed here, which is why `saida` checks for read-only before running
    // their exits.
    for (QLineEdit* e : {tela.EdtQtdReal, tela.EdtQtdContabil})
        fixaCampo(e);
    // These two captions are kept as labels in `tela`, not passed as plain text like the others,
    // because aaaa1Click hides the first and uses the second to find the stock pair in the grid.
    tela.LblQtdREal = rotulo("LblQtdREal", QStringLiteral("Pedido"));
    tela.LblQtdContabil = rotulo("LblQtdContabil", QStringLiteral("Estoque"));
    tela.BtnIteLote = nomeia(new QPushButton(QStringLiteral("Lotes")), "BtnIteLote");
    tela.BtnIteLote->setToolTip(QStringLiteral("Quantidades por lote"));
    par(g, 5, 0, QStringLiteral("Qtd Mínima"), tela.EdtQtdMinima);
    par(g, 5, 1, QStringLiteral("Qtd Máxima"), tela.EdtQtdMaxima);
    par(g, 5, 2, tela.LblQtdREal, tela.EdtQtdReal);
    // Column 3 is the stock pair's home and column 2 the order pair's. aaaa1Click has the same two
    // numbers written into it, so a change of columns here must be made there too.
    par(g, 5, 3, tela.LblQtdContabil, tela.EdtQtdContabil);
    g->addWidget(tela.BtnIteLote, 5, 4, Qt::AlignBottom);
    par(g, 6, 0, QStringLiteral("Peso Líquido"), tela.EdtPeso);
    par(g, 6, 1, QStringLiteral("Peso Bruto"), tela.EdtPesoBruto);
    par(g, 6, 2, QStringLiteral("Qtd Atacarejo"), tela.EdtFatorAtacarejo);
    par(g, 6, 3, QStringLiteral("Cód. Nutricional Balança"), tela.edtCdNutricionalBalanca);

    // SPED item type and the flags.
    tela.CBxTpItem = combo("CBxTpItem",
                      {QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"),
                       QStringLiteral("02 - Embalagem"), QStringLiteral("03 - Produto em Processo"),
                       QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
                       QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"),
                       QStringLiteral("08 - Ativo Imobilizado"), QStringLiteral("09 - Serviços"),
                       QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras"), QString()},
                      220);
    tela.CBxIndicProducao = combo("CBxIndicProducao", {QStringLiteral("T - Terceiros"), QStringLiteral("P - Própria")}, 120);
    // The position in the item type list is not the code: 00 to 10 sit at indexes 0 to 10, but 99
    // sits at index 11 and the empty entry, for no type, at 12.
    par(g, 7, 0, QStringLiteral("Tipo do Item"), tela.CBxTpItem, 2);
    par(g, 7, 2, QStringLiteral("Indicador de Produção"), tela.CBxIndicProducao);
    tela.chkBxLotes = marca("chkBxLotes", QStringLiteral("Ocultar lotes nas vendas"));
    tela.CbxExcluirProdutoFidelidade = marca("CbxExcluirProdutoFidelidade", QStringLiteral("Excluir do programa de fidelidade"));
    tela.chkbxVenderApp = marca("chkbxVenderApp", QStringLiteral("Vender no e-commerce / aplicativo"));
    auto* marcas = new QVBoxLayout;
    marcas->addWidget(tela.chkBxLotes);
    marcas->addWidget(tela.CbxExcluirProdutoFidelidade);
    marcas->addWidget(tela.chkbxVenderApp);
    // Spans rows 7 and 8, so the three stacked marks do not have to fit into the height of row 7
    // alone.
    g->addLayout(marcas, 7, 3, 2, 1);

    // The picture.
    tela.Image1 = rotulo("Image1", QStringLiteral("Imagem não inserida"));
    tela.Image1->setAlignment(Qt::AlignCenter);
    tela.Image1->setFrameShape(QFrame::StyledPanel);
    // The minimum also bounds the box that `ajustaFoto` scales into, so a picture is not reduced
    // to nothing in a small window.
    tela.Image1->setMinimumSize(150, 120);
    tela.lblLoadingImage = rotulo("lblLoadingImage", QStringLiteral("Carregando imagem..."));
    tela.lblLoadingImage->hide();
    tela.edtdsCaminho = cabecalho("edtdsCaminho");
    tela.edtdsCaminho->hide();
    tela.BtnFotos = nomeia(new QPushButton(QStringLiteral("Inserir Foto")), "BtnFotos");
    tela.BtnExFotos = nomeia(new QPushButton(QStringLiteral("Excluir Foto")), "BtnExFotos");
    tela.spdbtnSyncProdutoFilial = nomeia(new QPushButton(QStringLiteral("Filiais")), "spdbtnSyncProdutoFilial");
    tela.spdbtnSyncProdutoFilial->setToolTip(QStringLiteral("Ativa e desativa o produto nas filiais cadastradas."));
    auto* foto = new QVBoxLayout;
    foto->addWidget(tela.Image1, 1);
    foto->addWidget(tela.lblLoadingImage);
    foto->addWidget(tela.edtdsCaminho); // hidden: the picture's path, owned by the page
    auto* botoesFoto = new QHBoxLayout;
    botoesFoto->addWidget(tela.BtnFotos);
    botoesFoto->addWidget(tela.BtnExFotos);
    foto->addLayout(botoesFoto);
    foto->addWidget(tela.spdbtnSyncProdutoFilial);
    // The picture block takes column 5 from row 5 to row 8, beside the quantities, weights and
    // item type; no pair of those rows may reach column 5.
    g->addLayout(foto, 5, 5, 4, 1);
    // Row 9 holds nothing and takes the spare height, which keeps the rows above packed at the
    // top.
    g->setRowStretch(9, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    tela.TimerLoadImagem = new QTimer(this);
    tela.TimerLoadImagem->setObjectName(QStringLiteral("TimerLoadImagem"));
    tela.TimerLoadImagem->setInterval(250);
    // One shot of 250 ms, not started here. Starting a QTimer that is already running begins its
    // wait again, so several starts in quick succession end in a single picture load.
    tela.TimerLoadImagem->setSingleShot(true);
}

// Turns the supplier's name into its code and state. An unknown or empty name empties both, so the
// code never stays behind pointing at a supplier other than the one named.
void PaginaGeral::CbxFornecedorChange()
{
    const QString nome = tela.CbxFornecedor->text();
    bool achou = false;
    if (!nome.isEmpty()) {
        // Two suppliers may share a name: the one already chosen stays.
        const auto fornecedor = fornecedorPorNome(tela.db(), nome, tela.CbxCdFornecedor->text().toInt());
        // The assignment inside the condition is intended: it records the result for the test
        // after this block and guards the use of `fornecedor`, a pair of code and state.
        if ((achou = fornecedor.has_value())) {
            tela.CbxCdFornecedor->setText(QString::number(fornecedor->first));
            tela.Edt_Uf_Forneced->setText(fornecedor->second);
        }
    }
    if (!achou) {
        tela.Edt_Uf_Forneced->clear();
        tela.CbxCdFornecedor->clear();
    }
    // Comes after the code and state are settled, whether found or emptied, so the price page is
    // set up with the final supplier. With an empty name it is not called at all.
    if (!nome.isEmpty())
        tela.pgPreco->configurarCamposMVA();
}

void PaginaGeral::CbxFabricanteChange()
{
    // An index below zero means that no entry is chosen; the text is then ignored and the code is
    // emptied at the end.
    const QString nome = tela.CbxFabricante->currentIndex() < 0 ? QString() : tela.CbxFabricante->currentText();
    if (!nome.isEmpty()) {
        // The current code goes along with the name, as for the supplier; an empty code converts
        // to 0. A match returns at once, so the clearing below is reached only with no name or an
        // unknown one.
        if (const auto fabricante = fabricantePorNome(tela.db(), nome, tela.EdtCdFabricante->text().toInt())) {
            tela.EdtCdFabricante->setText(QString::number(*fabricante));
            return;
        }
    }
    tela.EdtCdFabricante->clear();
}

bool PaginaGeral::CaracterProibido(QChar tecla)
{
    // Built once and shared by all calls, since the test is meant for single typed characters.
    static const QString proibidos = QStringLiteral("|ªº°§?¬¢£³²¹");
    // A null character, such as a key that produces no text, is never reported as forbidden.
    return !tecla.isNull() && proibidos.contains(tecla);
}

void PaginaGeral::EdtDescricaoExit()
{
    // Trimmed before the copy below, so leading blanks do not use up part of the 50 characters
    // taken for the invoice description.
    tela.EdtDescricao->setText(tela.EdtDescricao->text().trimmed());
    // Fills only an empty invoice description; one already typed is kept when the product's
    // description changes later.
    if (tela.EdtNotaFiscal->text().isEmpty())
        tela.EdtNotaFiscal->setText(tela.EdtDescricao->text().left(50));
}

void PaginaGeral::EdtNotaFiscalExit()
{
    if (tela.EdtNotaFiscal->text().isEmpty())
        tela.EdtNotaFiscal->setText(tela.EdtDescricao->text().left(50));
    // Trimming comes after the copy because cutting at 50 characters can leave a blank at the end.
    tela.EdtNotaFiscal->setText(tela.EdtNotaFiscal->text().trimmed());
}

// Checks the bar code on leaving the field without changing it. An empty code is accepted, seven
// characters are taken as a scale code, and any other length goes to the GTIN check.
void PaginaGeral::EdtCodFabricaExit()
{
    const zv::SemEnterParaTab semEnter;
    const QString codigo = tela.EdtCodFabrica->text().trimmed();
    if (codigo.isEmpty())
        return;
    if (codigo.size() == 7) {
        // Scale codes have 7 characters and begin with 2; they carry no GTIN check digit.
        if (!codigo.startsWith(QLatin1Char('2')))
            zv::mensagens().avisa(QStringLiteral("O código de barras com 7 caracteres no caso de código de balança, tem "
                                                 "que começar com o número 2 (dois)!"));
        // Returns after the warning too, so a seven-character code never reaches the GTIN check:
        // "2000123" passes silently, while "1000123" gets the message and stays in the field.
        return;
    }
    ValidadorDocumento validador;
    ValidaDocumento(validador, ValidadorDocumento::GTIN, codigo);
}

void PaginaGeral::EdtPesoExit() { saiNumero(tela.EdtPeso, false); }

// Both weights pass false for `branco`, so only a truly empty text becomes zero without
// conversion.
void PaginaGeral::EdtPesoBrutoExit() { saiNumero(tela.EdtPesoBruto, false); }

// Quantities at the configured quantity decimals; weights and the maximum stock keep three.
void PaginaGeral::EdtQtdMaximaExit() { saiNumero(tela.EdtQtdMaxima, true, 3); }

void PaginaGeral::EdtQtdMinimaExit() { saiNumero(tela.EdtQtdMinima, true, zv::casas::quantidade()); }

void PaginaGeral::EdtQtdRealExit() { saiNumero(tela.EdtQtdReal, true, zv::casas::quantidade()); }

void PaginaGeral::EdtQtdContabilExit() { saiNumero(tela.EdtQtdContabil, true, zv::casas::quantidade()); }

// Leaving the group runs the same handler as Enter in it, so a code that was typed and left with
// Tab or the mouse is handled as well.
void PaginaGeral::EdtCdGrupoExit() { EdtCdGrupoEnter(); }

void PaginaGeral::EdtcdSubGrupoExit()
{
    // Going to the empty group field (as the subgroup's own "type the group" does): no second call
    // for the group.
    if (QApplication::focusWidget() == tela.EdtCdGrupo && tela.EdtCdGrupo->text().trimmed().isEmpty())
        return;
    // As with the group, leaving does what Enter does. The test above relies on the focus having
    // already moved to the next field when this method runs.
    EdtcdSubGrupoEnter();
}

void PaginaGeral::EdtFatorAtacarejoExit()
{
    const QString t = tela.EdtFatorAtacarejo->text();
    // Empty and single-blank texts are set to zero here, before the conversion, as `saiNumero`
    // does with `branco`.
    const double v = t.isEmpty() || t == QLatin1String(" ") ? 0 : numero(t);
    tela.EdtFatorAtacarejo->setText(zv::formataNumero(v, 3, false));
}


// --- The picture ---

QString PaginaGeral::NomeComputador() { return ::NomeComputador().left(16); }

void PaginaGeral::BtnFotosClick()
{
    // Only the answer "N" stops the action; the same permission guards the removal of the picture.
    if (VerificaPermissao(QStringLiteral("862"), QStringLiteral("V")) == QLatin1String("N"))
        return;
    const TEstadoLogin& s = EstadoLogin();
    QString link;
    // The file name prefix is made of the computer's name, cut to 16 characters, and the user's
    // name, each followed by an underscore, so pictures sent from different stations or users get
    // different prefixes.
    EnviaImagemFTP(s.dsCGC, NomeComputador() + QLatin1Char('_') + s.nmUsuario + QLatin1Char('_'), link);
    // `link` is filled by the call; if it is still empty there is no new picture, and the current
    // path and image stay as they were.
    if (link.isEmpty())
        return;
    // The path is set before the preview is tried, so a picture that was sent but cannot be shown
    // still has its link on the page.
    tela.edtdsCaminho->setText(link);
    if (CarregaImagemLink(tela.Image1, link)) {
        ajustaFoto(tela.Image1);
        tela.lblLoadingImage->hide();
    }
}

// Empties the path and the image on the screen only; neither a file nor the database is touched
// here.
void PaginaGeral::limpaFoto()
{
    tela.edtdsCaminho->clear();
    tela.Image1->clear();
    tela.lblLoadingImage->setText(SemImagem);
    tela.lblLoadingImage->show();
}

void PaginaGeral::BtnExFotosClick()
{
    if (VerificaPermissao(QStringLiteral("862"), QStringLiteral("V")) == QLatin1String("N"))
        return;
    limpaFoto();
}

void PaginaGeral::CarregarCanClose(const QString& arquivo)
{
    // An empty name means that no file was chosen; the picture on the page stays.
    if (arquivo.isEmpty())
        return;
    tela.caminho = arquivo;
    QPixmap foto;
    if (!foto.load(arquivo))
        throw zv::Erro(QStringLiteral("Não foi possível abrir a imagem \"%1\".").arg(arquivo));
    tela.Image1->setPixmap(foto);
    ajustaFoto(tela.Image1);
}

// Shows the picture of the current row of the product list, finding its path by the row's code.
// Every outcome ends in the image or in the text of lblLoadingImage.
void PaginaGeral::TimerLoadImagemTimer()
{
    tela.TimerLoadImagem->stop();
    // Without a current row there is no code to look up, so the label and the image are left
    // alone.
    if (!tela.temLinhaLista())
        return;
    try {
        const QString caminhoFoto = caminhoFotoProduto(tela.db(), tela.valorAtual(QStringLiteral("Código")).toInt());
        // Cleared before loading, so a missing or unreadable picture does not leave the previous
        // product's image on show.
        tela.Image1->clear();
        if (caminhoFoto.isEmpty()) {
            tela.lblLoadingImage->setText(SemImagem);
            tela.lblLoadingImage->show();
            return;
        }
        // A path containing "http" is loaded as a link, any other as a file that this station can
        // open.
        if (caminhoFoto.contains(QLatin1String("http"))) {
            if (!CarregaImagemLink(tela.Image1, caminhoFoto))
                throw zv::Erro(QStringLiteral("Erro ao carregar imagem"));
        } else {
            QPixmap foto;
            if (!foto.load(caminhoFoto))
                throw zv::Erro(QStringLiteral("Erro ao carregar imagem"));
            tela.Image1->setPixmap(foto);
        }
        ajustaFoto(tela.Image1);
        tela.lblLoadingImage->hide();
        // The label is hidden by now; its text is reset so that the next showing does not repeat
        // an old "no image" or error text.
        tela.lblLoadingImage->setText(CarregandoImagem);
    } catch (const std::exception&) {
        // A failure is reported in the label and goes no further: with a message box, moving
        // through a list of products with broken paths would stop at each one.
        tela.lblLoadingImage->setText(QStringLiteral("Erro ao carregar imagem"));
        tela.lblLoadingImage->show();
    }
}

// Runs the exit handler that belongs to `alvo`, the field being left, and returns true if there
// was one. False means that the field has no exit here or is read-only.
bool PaginaGeral::saida(QObject* alvo)
{
    // Each handler runs inside `zv::protege`, because `saiNumero` throws on a text that is not a
    // number.
    const auto sai = [&](void (PaginaGeral::*h)()) {
        zv::protege(this, [&] { (this->*h)(); });
        return true;
    };
    if (alvo == tela.EdtFatorAtacarejo)
        return sai(&PaginaGeral::EdtFatorAtacarejoExit);
    if (alvo == tela.EdtQtdMinima && !tela.EdtQtdMinima->isReadOnly())
        return sai(&PaginaGeral::EdtQtdMinimaExit);
    // The order and stock quantities of the "Especificações" page take the same exits.
    if ((alvo == tela.EdtQtdReal && !tela.EdtQtdReal->isReadOnly()) || alvo == tela.EdtPedidoEspecifc)
        return sai(&PaginaGeral::EdtQtdRealExit);
    if ((alvo == tela.EdtQtdContabil && !tela.EdtQtdContabil->isReadOnly()) || alvo == tela.EdtEstoqueEspecifc)
        return sai(&PaginaGeral::EdtQtdContabilExit);
    return false;
}

void PaginaGeral::aaaa1Click()
{
    if (tela.m_config.MostraPedido != QLatin1String("N"))
        return;
    // isHidden tells whether the label itself was hidden, even while another tab is in front;
    // isVisible would be false there and the toggle would go the wrong way.
    const bool mostra = tela.LblQtdREal->isHidden();
    tela.LblQtdREal->setVisible(mostra);
    tela.EdtQtdReal->setVisible(mostra);
    // The stock pair takes the place of the order pair while that is hidden.
    auto* g = qobject_cast<QGridLayout*>(tela.TbSheetGeral->layout());
    if (!g)
        return;
    for (int i = 0; i < g->count(); ++i) {
        // `par` leaves each caption and edit in a small layout of its own, so the stock pair is
        // found as the layout that contains its caption.
        QLayout* caixa = g->itemAt(i)->layout();
        if (!caixa || caixa->indexOf(tela.LblQtdContabil) < 0)
            continue;
        int linha, coluna, linhas, colunas;
        g->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        // With the order pair shown, the stock pair returns to column 3; with it hidden, it moves
        // to column 2. Row and spans are kept as read from the grid.
        const int destino = mostra ? 3 : 2;
        if (coluna != destino) {
            QLayoutItem* item = g->takeAt(i);
            g->addItem(item, linha, destino, linhas, colunas);
        }
        // Taking an item out and adding it again changes the indexes of the others, so the loop
        // must not go on after the move.
        break;
    }
}

void PaginaGeral::BtnIteLoteClick()
{
    // The product screen waits, disabled, while the batches of its product are edited.
    tela.setEnabled(false);
    QWidget* lote = nullptr;
    try {
        lote = abreTelaDoProduto(QStringLiteral("TFrmcdLote"),
                                 {tela.EdtCodProd->text().toInt(), tela.EdtDescricao->text(), QStringLiteral("P")}, &tela);
    } catch (...) {
        // The screen is enabled again on every way out: here on an exception, below when no window
        // came back, and otherwise when the batch window is destroyed.
        tela.setEnabled(true);
        throw;
    }
    if (!lote) {
        tela.setEnabled(true);
        return;
    }
    // The screen comes back when the batch window is destroyed, not when it is merely hidden, so
    // closing that window has to delete it. With `tela` as the context object, the connection ends
    // if the product screen goes first.
    connect(lote, &QObject::destroyed, &tela, [t = &tela] { t->setEnabled(true); });
}

} // namespace zv::cadprodutos
