/*
 * Builds the cost summary dialog of one product and fills it once, while it is being constructed.
 * The layout step comes first because it creates the fields; the history step then queries the
 * database and sets the result against the prices on the product screen, and the copy step takes
 * the cost figures from that screen as text. The history step also uses its own date fields as
 * working storage: it writes a date, reads it back and replaces it if the price-change record is
 * newer. Closing by any dialog route ends in done, which also brings the product window back.
 */
#include "products/tela/ProdAux.h"
#include "products/tela/CdProduto.h"
#include "products/tela/ConsultaCustoProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/comum/NumeroTela.h"

#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>

using zv::cadprodutos::f2;
using zv::cadprodutos::f3;
using zv::cadprodutos::numero;
namespace {

// Used both to write the history dates and to read them back in dataDoCampo. If the two sides
// differed, the reading would fail, fall back to the zero date and make nearly every recorded
// change look newer.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");
// The date a history field shows when nothing was found (the zero date of the record's dates).
const QDate DataZero(1899, 12, 30);

// Creates a field that belongs to pai, so Qt deletes it with its group box. Every field starts
// read-only, and its object name repeats the member's name. Pass numerico as false for texts,
// which then stay left-aligned.
QLineEdit* campo(QWidget* pai, const char* nome, int largura, bool numerico = true)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    if (numerico)
        e->setAlignment(Qt::AlignRight);
    return e;
}

// A moment of a query column; a null one reads as the zero date.
QDateTime momento(const QVariant& v)
{
    // The zero date lies before any real price change, so the comparisons in historicoECorrentes
    // need no separate case for a missing moment.
    if (v.isNull() || !v.isValid())
        return QDateTime(DataZero, QTime(0, 0));
    const QDateTime m = v.toDateTime();
    // A value with no valid date and time is tried as a plain date at midnight. If that fails too,
    // the result is an invalid moment, whose date prints as empty text.
    return m.isValid() ? m : QDateTime(v.toDate(), QTime(0, 0));
}

// The date a history field shows, read back as a moment at midnight.
QDateTime dataDoCampo(const QLineEdit* e)
{
    // The text carries only the day, so the time is lost: a purchase of 03/05/2024 14:30 comes
    // back as 03/05/2024 00:00. Empty or unreadable text gives the zero date.
    const QDate d = QDate::fromString(e->text(), FormatoData);
    return QDateTime(d.isValid() ? d : DataZero, QTime(0, 0));
}

} // namespace

// produto must not be null, since the filling steps use it without a test. It is the dialog's
// parent as well as its source of data.
TFrmProdAux::TFrmProdAux(TFrmCdProduto* produto)
    : QDialog(produto)
    , m_produto(produto)
{
    setObjectName(QStringLiteral("FrmProdAux"));
    setWindowTitle(QStringLiteral("Consulta do Custo do Produto"));
    setModal(true);
    // Has to run first: the field pointers have no initial value, and the next two steps write
    // through them.
    montaTela();
    historicoECorrentes();
    copiaDaTelaDeProduto();
    TravarEdt();
}

void TFrmProdAux::montaTela()
{
    PnlTitulo = RotuloTela(QStringLiteral("Formulário de consulta do custo do produto"), this, true);
    PnlTitulo->setObjectName(QStringLiteral("PnlTitulo"));
    PnlTitulo->setAlignment(Qt::AlignCenter);
    PnlTitulo->setFrameShape(QFrame::Panel);
    PnlTitulo->setFrameShadow(QFrame::Raised);
    PnlTitulo->setMinimumHeight(30);

    // Product and supplier.
    auto* produto = new QGroupBox(QStringLiteral("Produto"), this);
    produto->setObjectName(QStringLiteral("GbProduto"));
    EdtcdProd = campo(produto, "EdtcdProd", 70);
    EdtnmProd = campo(produto, "EdtnmProd", 330, false);
    EdtRef = campo(produto, "EdtRef", 130, false);
    EditnmForn = campo(produto, "EditnmForn", 330, false);
    EdtEndForn = campo(produto, "EdtEndForn", 330, false);
    EdtCidForn = campo(produto, "EdtCidForn", 200, false);
    EdtufFon = campo(produto, "EdtufFon", 40, false);
    EdtCep = campo(produto, "EdtCep", 90, false);
    // Kept out of the grid and hidden; it only carries the supplier's code as text for
    // copiaDaTelaDeProduto.
    LbcdForn = new QLabel(produto);
    LbcdForn->setObjectName(QStringLiteral("LbcdForn"));
    LbcdForn->setVisible(false);
    auto* gp = new QGridLayout(produto);
    // One logical row takes two grid rows, the caption above its field. For example par(1, 3, ...)
    // puts the caption "UF" in grid row 2 and its field in row 3, both in column 3. A wide field
    // passes colunas so that caption and field span the same columns.
    const auto par = [&](int l, int c, const QString& texto, QWidget* w, int colunas = 1) {
        gp->addWidget(RotuloTela(texto, produto), l * 2, c, 1, colunas);
        gp->addWidget(w, l * 2 + 1, c, 1, colunas, Qt::AlignLeft);
    };
    par(0, 0, QStringLiteral("Código"), EdtcdProd);
    par(0, 1, QStringLiteral("Descrição do Produto"), EdtnmProd, 2);
    par(0, 3, QStringLiteral("Referência"), EdtRef);
    // Spans columns 0 to 2, which leaves column 3 free for the state. A wider span would overlap
    // it.
    par(1, 0, QStringLiteral("Fornecedor"), EditnmForn, 3);
    par(1, 3, QStringLiteral("UF"), EdtufFon);
    par(2, 0, QStringLiteral("Endereço"), EdtEndForn, 2);
    par(2, 2, QStringLiteral("Cidade"), EdtCidForn);
    par(2, 3, QStringLiteral("C.E.P"), EdtCep);
    // Column 4 holds no widget. It takes up the spare width, so the fields stay together on the
    // left.
    gp->setColumnStretch(4, 1);

    // Cost composition: wholesale and retail side by side.
    auto* custo = new QGroupBox(QStringLiteral("Composição do Custo"), this);
    custo->setObjectName(QStringLiteral("GbCusto"));
    const auto valor = [custo](const char* nome) { return campo(custo, nome, 100); };
    EdtPrCAta = valor("EdtPrCAta");
    EdtDesAta = valor("EdtDesAta");
    EdtFreteAta = valor("EdtFreteAta");
    EdtICMSEnAta = valor("EdtICMSEnAta");
    EdtICMSSaiAta = valor("EdtICMSSaiAta");
    EdtICMSSaiVAr = valor("EdtICMSSaiVAr");
    EdtIPIAta = valor("EdtIPIAta");
    EdtIPIVar = valor("EdtIPIVar");
    EdtImpFedAta = valor("EdtImpFedAta");
    EdtImpFedVar = valor("EdtImpFedVar");
    EdtPrCustAta = valor("EdtPrCustAta");
    EdtPrCustVar = valor("EdtPrCustVar");
    EdtMarkAta = valor("EdtMarkAta");
    EdtMarkVar = valor("EdtMarkVar");
    EdtPvRealAta = valor("EdtPvRealAta");
    EdtPvRealVar = valor("EdtPvRealVar");
    EdtPvSugAta = valor("EdtPvSugAta");
    EdtPvSugVar = valor("EdtPvSugVar");
    auto* gc = new QGridLayout(custo);
    gc->addWidget(RotuloTela(QStringLiteral("Atacado"), custo, true), 0, 1, Qt::AlignRight);
    gc->addWidget(RotuloTela(QStringLiteral("Varejo"), custo, true), 0, 2, Qt::AlignRight);
    // Each entry is a caption, the wholesale field and the retail field. A null retail field marks
    // a figure that has no separate retail value, and the loop leaves that cell empty.
    const QList<std::tuple<QString, QLineEdit*, QLineEdit*>> linhas{
        {QStringLiteral("Preço de Compra"), EdtPrCAta, nullptr},
        {QStringLiteral("Desconto"), EdtDesAta, nullptr},
        {QStringLiteral("Frete"), EdtFreteAta, nullptr},
        {QStringLiteral("ICMS Crédito"), EdtICMSEnAta, nullptr},
        {QStringLiteral("ICMS Débito"), EdtICMSSaiAta, EdtICMSSaiVAr},
        {QStringLiteral("IPI"), EdtIPIAta, EdtIPIVar},
        {QStringLiteral("Impostos Federais"), EdtImpFedAta, EdtImpFedVar},
        {QStringLiteral("Preço de Custo"), EdtPrCustAta, EdtPrCustVar},
        {QStringLiteral("Markup"), EdtMarkAta, EdtMarkVar},
        {QStringLiteral("PV Real"), EdtPvRealAta, EdtPvRealVar},
        {QStringLiteral("PV.Sugerido"), EdtPvSugAta, EdtPvSugVar}};
    // Row 0 already holds the two column headings, so the first figure goes to row 1 and "ICMS
    // Débito", the fifth entry, to row 5.
    int l = 1;
    for (const auto& [texto, atacado, varejo] : linhas) {
        gc->addWidget(RotuloTela(texto, custo), l, 0);
        gc->addWidget(atacado, l, 1);
        if (varejo)
            gc->addWidget(varejo, l, 2);
        ++l;
    }

    // Price history and theoretical margin.
    auto* historico = new QGroupBox(QStringLiteral("Últimas Alterações"), this);
    historico->setObjectName(QStringLiteral("GbHistorico"));
    EdtUltAltPC = campo(historico, "EdtUltAltPC", 100);
    EdtUltAltPC->setToolTip(QStringLiteral("Ultima alteração do preço de compra"));
    EdtdtAlt = campo(historico, "EdtdtAlt", 100);
    EdtUltAltPv = campo(historico, "EdtUltAltPv", 100);
    EdtUltAltPv->setToolTip(QStringLiteral("Ultima alteração do preço de venda"));
    EdtDtUltAltPV = campo(historico, "EdtDtUltAltPV", 100);
    EdtMgTeorica = campo(historico, "EdtMgTeorica", 100);
    auto* gh = new QGridLayout(historico);
    const QList<std::pair<QString, QLineEdit*>> hist{{QStringLiteral("Ult Alt PC"), EdtUltAltPC},
                                                     {QStringLiteral("Dt Ult Alt PC"), EdtdtAlt},
                                                     {QStringLiteral("Ult Alt PV"), EdtUltAltPv},
                                                     {QStringLiteral("Dt Ult Alt PV"), EdtDtUltAltPV},
                                                     {QStringLiteral("Margem Teórica %"), EdtMgTeorica}};
    for (int i = 0; i < hist.size(); ++i) {
        gh->addWidget(RotuloTela(hist.at(i).first, historico), i, 0);
        gh->addWidget(hist.at(i).second, i, 1);
    }
    // The five entries use rows 0 to 4; the empty row 5 takes the spare height and keeps them at
    // the top.
    gh->setRowStretch(hist.size(), 1);

    // Competitors' prices of the latest survey.
    auto* concorrencia = new QGroupBox(QStringLiteral("Preços da Concorrência"), this);
    concorrencia->setObjectName(QStringLiteral("GbConcorrencia"));
    EdtNmConc1 = campo(concorrencia, "EdtNmConc1", 220, false);
    EdtpvCon1 = campo(concorrencia, "EdtpvCon1", 100);
    EdtNmConc2 = campo(concorrencia, "EdtNmConc2", 220, false);
    EdtpvCon2 = campo(concorrencia, "EdtpvCon2", 100);
    auto* gk = new QGridLayout(concorrencia);
    gk->addWidget(EdtNmConc1, 0, 0);
    gk->addWidget(EdtpvCon1, 0, 1);
    gk->addWidget(EdtNmConc2, 1, 0);
    gk->addWidget(EdtpvCon2, 1, 1);

    // The seven value fields take only numbers; prices and the margin are rewritten on exit.
    for (QLineEdit* e : {EdtUltAltPC, EdtdtAlt, EdtUltAltPv, EdtDtUltAltPV, EdtpvCon1, EdtpvCon2, EdtMgTeorica})
        AplicaFiltro(e, Filtro::SoNumero);
    for (QLineEdit* e : {EdtpvCon1, EdtpvCon2, EdtMgTeorica})
        connect(e, &QLineEdit::editingFinished, this, [e] {
            // The signal can also come when the focus merely leaves the field. Without this test a
            // read-only margin left empty, meaning unknown, would be rewritten as zero, because
            // numero reads empty text as 0.
            if (!e->isReadOnly())
                e->setText(f2(numero(e->text())));
        });

    BtnAlterar = new QPushButton(QStringLiteral("&Alterar"), this);
    BtnAlterar->setObjectName(QStringLiteral("BtnAlterar"));
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), this);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BitBtn3 = new QPushButton(QStringLiteral("Sai&r"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BtnAlterar->setEnabled(false);
    BtnSalvar->setEnabled(false);
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });

    auto* direita = new QVBoxLayout;
    direita->addWidget(historico);
    direita->addWidget(concorrencia);
    auto* meio = new QHBoxLayout;
    meio->addWidget(custo);
    meio->addLayout(direita);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnAlterar);
    botoes->addWidget(BtnSalvar);
    botoes->addWidget(BitBtn3);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(PnlTitulo);
    raiz->addWidget(produto);
    raiz->addLayout(meio);
    raiz->addLayout(botoes);
    // Ties the dialog to the size its layout asks for, so the user cannot resize it.
    raiz->setSizeConstraint(QLayout::SetFixedSize);
}

// Works out the last purchase price change and the last sale price change, each in two steps: a
// query for the newest item at another value, then a correction from the price-change record. The
// order matters, because the correction compares against the date the first step has put in the
// field.
void TFrmProdAux::historicoECorrentes()
{
    TFrmCdProduto* t = m_produto;
    const QSqlDatabase db = t->db();
    // Empty or non-numeric text gives code 0, and the queries below then run with 0.
    const int codigo = t->EdtCodProd->text().toInt();

    // The newest purchase item at a unit value other than the current purchase price.
    {
        const auto compra = zv::cadprodutos::ultimaCompraComOutroValor(
            db, codigo, zv::arredondaFormatado(numero(t->EdtValCompra->text()), 3));
        // With no such purchase the price shows as zero and the date as 30/12/1899, which lets a
        // recorded change replace both.
        EdtUltAltPC->setText(f3(compra ? compra->valor : 0));
        EdtdtAlt->setText(momento(compra ? compra->data : QVariant()).date().toString(FormatoData));
    }
    // The price-change record: a newer purchase price change is the current price.
    QDateTime varejo, atacado;
    // Remembered beyond the block because the sale price query has to fill its fields before the
    // record's dates can be compared. Without a record the two moments stay invalid and are not
    // used.
    bool temRegistro = false;
    {
        if (const auto historico = zv::cadprodutos::historicoPrecos(db, codigo)) {
            temRegistro = true;
            // Positions 0, 2 and 4 are read as the moments of the retail, wholesale and purchase
            // price changes; positions 1 and 3 are not used here.
            varejo = momento((*historico)[0]);
            atacado = momento((*historico)[2]);
            const QDateTime compra = momento((*historico)[4]);
            // The shown date counts as midnight, so a change on the same day at a later hour is
            // newer: with 10/03/2024 shown, a record of 10/03/2024 08:15 replaces it, while one at
            // exactly 00:00 does not.
            if (compra > dataDoCampo(EdtdtAlt)) {
                EdtdtAlt->setText(compra.date().toString(FormatoData));
                EdtUltAltPC->setText(f3(numero(t->EdtValCompra->text())));
            }
        }
    }
    // The newest purchase item carrying a retail price other than the current one.
    {
        const auto varejoAnterior = zv::cadprodutos::ultimoVarejoComOutroValor(
            db, codigo, zv::arredondaFormatado(numero(t->EdtValor->text()), 3));
        EdtUltAltPv->setText(f3(varejoAnterior ? varejoAnterior->valor : 0));
        EdtDtUltAltPV->setText(momento(varejoAnterior ? varejoAnterior->data : QVariant()).date().toString(FormatoData));
    }
    // A newer retail or wholesale change of the record: the later of the two, at its current price.
    if (temRegistro) {
        // Read once, before either branch rewrites the field, so that both changes are measured
        // against the date the query gave.
        const QDateTime mostrada = dataDoCampo(EdtDtUltAltPV);
        if (varejo > mostrada || atacado > mostrada) {
            // With 05/02 shown, retail changed on 10/02 and wholesale on 12/02, the wholesale date
            // and price are shown. When both moments are equal the else branch runs, so wholesale
            // wins a tie.
            if (atacado < varejo) {
                EdtDtUltAltPV->setText(varejo.date().toString(FormatoData));
                EdtUltAltPv->setText(f3(numero(t->EdtValor->text())));
            } else {
                EdtDtUltAltPV->setText(atacado.date().toString(FormatoData));
                EdtUltAltPv->setText(f3(numero(t->EdtVlatacado->text())));
            }
        }
    }
    // The competitors' prices of the product's latest survey: the first two.
    {
        const auto precos = zv::cadprodutos::precosConcorrentes(db, codigo);
        int i = 0;
        for (auto [nome, preco] : {std::pair{EdtNmConc1, EdtpvCon1}, std::pair{EdtNmConc2, EdtpvCon2}}) {
            // The counter pairs each screen row with the same position in the list. With a single
            // competitor the second row gets an empty name and a zero price; entries after the
            // second are not shown.
            const bool achou = i < precos.size();
            nome->setText(achou ? precos[i].first : QString());
            preco->setText(f2(achou ? precos[i].second : 0));
            ++i;
        }
    }
}

// Takes the cost figures as the texts the product screen holds at this moment, without
// recalculating them, so both windows agree. Only the theoretical margin and the supplier's data
// are read from the database.
void TFrmProdAux::copiaDaTelaDeProduto()
{
    TFrmCdProduto* t = m_produto;
    const int codigo = t->EdtCodProd->text().toInt();
    {
        const QVariant v = zv::cadprodutos::margemTeorica(t->db(), codigo);
        // A product without a margin shows an empty field, which keeps an unknown margin apart
        // from a margin of zero.
        EdtMgTeorica->setText(v.isNull() || !v.isValid() ? QString() : f2(v.toDouble()));
    }
    EdtcdProd->setText(t->EdtCodProd->text());
    EdtnmProd->setText(t->EdtDescricao->text());
    EdtRef->setText(t->EdtReferencia->text());
    // The supplier of the list's product, with its address.
    const QVariant fornecedor = t->valorAtual(QStringLiteral("CdFornecedor"));
    LbcdForn->setText(fornecedor.toString());
    {
        const auto f = zv::cadprodutos::fornecedorComEndereco(t->db(), fornecedor.toInt());
        // The positions are name, address, city, state and postal code. An unknown supplier gives
        // five empty texts, so the assignments below need no second case.
        const std::array<QString, 5> dados = f ? *f : std::array<QString, 5>{};
        EditnmForn->setText(dados[0]);
        EdtEndForn->setText(dados[1]);
        EdtCidForn->setText(dados[2]);
        EdtufFon->setText(dados[3]);
        EdtCep->setText(dados[4]);
    }
    EdtPrCAta->setText(t->EdtValCompra->text());
    EdtFreteAta->setText(t->EdtFrete->text());
    // The credit of the purchase: the ICMS credit in R$ of the price page.
    EdtICMSEnAta->setText(t->LblIcms->text());
    // From here the price page's fields ending in _A feed the wholesale column and their namesakes
    // without it feed the retail column. The real sale prices differ: EdtVlatacado is wholesale
    // and EdtValor is retail. Swapping a pair would show a believable but wrong cost.
    EdtICMSSaiAta->setText(t->LblIcmsC02_A->text());
    EdtICMSSaiVAr->setText(t->LblIcmsC02->text());
    // The IPI of the purchase in R$, the same in both columns.
    EdtIPIAta->setText(t->LblIpi->text());
    EdtIPIVar->setText(t->LblIpi->text());
    EdtImpFedAta->setText(t->LblOutrosImpostos_A->text());
    EdtImpFedVar->setText(t->LblOutrosImpostos->text());
    EdtPrCustAta->setText(t->LblCustoFinal_A->text());
    EdtPrCustVar->setText(t->LblCustoFinal->text());
    EdtMarkAta->setText(t->EdtMarkup_A->text());
    EdtMarkVar->setText(t->EdtMarkup->text());
    EdtPvRealAta->setText(t->EdtVlatacado->text());
    EdtPvRealVar->setText(t->EdtValor->text());
    EdtPvSugAta->setText(t->LblPrecoSugerido_A->text());
    EdtPvSugVar->setText(t->LblPrecoSugerido->text());
}

// The fields are already created read-only by campo, so calling this again changes nothing. It
// runs after filling and once more when the dialog closes.
void TFrmProdAux::TravarEdt()
{
    for (QLineEdit* e : {EdtUltAltPv, EdtDtUltAltPV, EdtUltAltPC, EdtdtAlt, EdtpvCon1, EdtpvCon2, EdtMgTeorica})
        e->setReadOnly(true);
}

// Closing a visible QDialog rejects it, which leads to done, so the product window is restored by
// this button too.
void TFrmProdAux::BitBtn3Click() { close(); }

// Accepting, rejecting and closing the window all pass through here, which makes it the one place
// for work on leaving.
void TFrmProdAux::done(int resultado)
{
    // The guarded pointer turns null if the product screen has been destroyed; there is then no
    // window to restore.
    if (m_produto) {
        // Inside an MDI area the frame window has to be restored, not the form within it. The
        // casts give both branches the common type the conditional operator needs.
        QWidget* janela = m_produto->janelaMdi() ? static_cast<QWidget*>(m_produto->janelaMdi())
                                                 : static_cast<QWidget*>(m_produto.data());
        janela->showNormal();
    }
    TravarEdt();
    // The base call comes last because it hides the dialog and sends the signals that tell others
    // it has finished.
    QDialog::done(resultado);
}

#include "moc_ProdAux.cpp"
