/*
 * Runs two forms over fixed lists of tax situation codes: one for ICMS, where some fields can be
 * changed, and one for IPI, which only shows its rows. In the ICMS form the RgCST choice and the
 * search text shape the query in MontaConsulta. CarregaCampos then fills the widgets, lets
 * mostraCredito decide whether the credit rate is visible, and only after that snapshots the form
 * into m_carregada, which Salva hands to alteraCodigoST with the form's contents. Both forms
 * answer the button for a new record with a message instead of opening one.
 */
#include "fiscal/registros/cdCodSitTributaria.h"

#include "fiscal/registros/RegrasRegistros.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

namespace RS = zv::fiscal::registros;

namespace {

// The situation codes are a fixed list: nothing is added or deleted.
QString situacaoSemExclusao() { return QStringLiteral("Não é possível excluir esta Situação Tributária!"); }

void recusaInclusaoSituacao() { zv::mensagens().informa(QStringLiteral("Não é permitida a inclusão de um novo registro!")); }

} // namespace

// ---- ICMS ----

TFrmCdCodSitTributaria::TFrmCdCodSitTributaria(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdCodSitTributaria"));
    setWindowTitle(QStringLiteral("Cadastro dos códigos das situações tributárias (CST / CSOSN)"));

    CmbConsulta->addItems({QStringLiteral("Todos"), QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    CmbConsulta->setCurrentIndex(1);
    // Item 0 stands for CST and item 1 for CSOSN. MontaConsulta reads the choice whenever it
    // builds a query, so the group must exist before the first one.
    RgCST = new TGrupoOpcoes(QStringLiteral("RgCST"), QStringLiteral("Tipo"), {QStringLiteral("CST"), QStringLiteral("CSOSN")},
                             PnlMdConsulta);
    RgCST->setItemIndex(0);
    // The cast is unchecked: the panel's layout has to be a QGridLayout.
    static_cast<QGridLayout*>(PnlMdConsulta->layout())->addWidget(RgCST, 0, 2, 2, 1);
    connect(RgCST, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { AtualizaConsulta(); }));

    EdtCodigo = campoDados("EdtCodigo", 4);
    limitaAColuna(EdtCodigo, QStringLiteral("CodigoST"), QStringLiteral("dsSituacaoTributaria"));
    AplicaFiltro(EdtCodigo, Filtro::SoDigito);
    fixaCampo(EdtCodigo);
    EdtDescricao = campoDados("EdtDescricao", 400);
    limitaAColuna(EdtDescricao, QStringLiteral("CodigoST"), QStringLiteral("dsDescricao"));
    AplicaFiltro(EdtDescricao, Filtro::BloqueiaBarra);
    fixaCampo(EdtDescricao);
    EdtLei = campoDados("EdtLei", 50);
    limitaAColuna(EdtLei, QStringLiteral("CodigoST"), QStringLiteral("dsLei"));
    MemoAdic = new QPlainTextEdit(TBSheetMdCadastroDados);
    MemoAdic->setObjectName(QStringLiteral("MemoAdic"));
    MemoAdic->setMinimumHeight(90);
    EdtAliqCredSN = campoNumero("EdtAliqCredSN", 6,
                                QStringLiteral("Este campo é definido nas configurações do sistema ( menu "
                                               "UTILITARIOS>GERENCIAIS>CONFIGURAÇÕES DO SISTEMA )"));
    fixaCampo(EdtAliqCredSN);
    LblAliqCredSN = rotuloDados("LblAliqCredSN", QStringLiteral("Aliq. Crédito do Simples(%)"), EdtAliqCredSN);
    LblLegenda = new QLabel(TBSheetMdCadastroDados);
    LblLegenda->setObjectName(QStringLiteral("LblLegenda"));
    LblLegenda->setWordWrap(true);

    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Situação Tributaria"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descição da Situação Tributária"), EdtDescricao), 0, 1);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtDescricao, 1, 1, 1, 2);
    g->addWidget(rotuloDados("LblLei", QStringLiteral("Lei / Decreto"), EdtLei), 2, 0, 1, 2);
    g->addWidget(LblAliqCredSN, 2, 2);
    g->addWidget(EdtLei, 3, 0, 1, 2, Qt::AlignLeft);
    g->addWidget(EdtAliqCredSN, 3, 2, Qt::AlignLeft);
    g->addWidget(rotuloDados("LblMemo", QStringLiteral("Informação para os Dados Adicionais da NF-e"), MemoAdic), 4, 0, 1, 3);
    g->addWidget(MemoAdic, 5, 0, 1, 3);
    g->addWidget(LblLegenda, 6, 0, 1, 3);
    g->setColumnStretch(1, 1);
    g->setRowStretch(7, 1);

    defineCampoChave(QStringLiteral("dsSituacaoTributaria"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição")});
    // Hidden from the list, yet CarregaCampos needs them from the current row.
    escondeColunas({QStringLiteral("dsLei"), QStringLiteral("AliqCredSN"), QStringLiteral("MemoAdic")});
    definePermissao(QStringLiteral("109"));
    recusaExclusao(situacaoSemExclusao());
    listaAoCriar(true);
    HabilitaCampos(false);
    // Starts with the credit rate hidden. The call touches EdtAliqCredSN, LblAliqCredSN and
    // LblLegenda, so it can run only once they exist.
    mostraCredito({});
}

// The search box is cleared and focused only when voltaParaLista returns true; otherwise
// activation leaves the typed search as it was.
void TFrmCdCodSitTributaria::FormActivate()
{
    if (!voltaParaLista())
        return;
    edtConsulta->clear();
    edtConsulta->setFocus();
}

void TFrmCdCodSitTributaria::Help1Click() { AbreAjuda(12); }

void TFrmCdCodSitTributaria::BtnMdNovoClick() { recusaInclusaoSituacao(); }

void TFrmCdCodSitTributaria::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT dsSituacaoTributaria, dsDescricao, dsLei, AliqCredSN, MemoAdic FROM CodigoST WHERE ");
    // The length of the code tells the two lists apart: "060" has 3 characters and is listed as a
    // CST, "0101" has 4 and is listed as a CSOSN. This condition is present in every case, which
    // is why the text filters below start with AND.
    sql += RgCST->ItemIndex() == 1 ? QStringLiteral("LENGTH(dsSituacaoTributaria) > 3 ")
                                   : QStringLiteral("LENGTH(dsSituacaoTributaria) < 4 ");
    // The code or the description begins with the typed text.
    const auto filtro = zv::db::filtroTexto(campoFiltro == 1 ? QStringLiteral("dsSituacaoTributaria") : QStringLiteral("dsDescricao"),
                                            QStringLiteral("texto"), texto, zv::db::Busca::PadraoComecaCom);
    switch (campoFiltro) {
    case 1:
        sql += QStringLiteral("AND %1 ORDER BY dsSituacaoTributaria").arg(filtro.sql);
        break;
    case 2:
        sql += QStringLiteral("AND %1 ORDER BY zv_ordem(dsDescricao), dsSituacaoTributaria").arg(filtro.sql);
        break;
    default:
        sql += QStringLiteral("ORDER BY dsSituacaoTributaria");
        break;
    }
    consulta.prepara(sql);
    // The default branch leaves the filter out of the SQL, so there is nothing to bind for it.
    if (campoFiltro == 1 || campoFiltro == 2)
        filtro.vincula(consulta);
}

// Skips the first character and reads the next three: "0101" gives 101 and passes, "0102" gives
// 102 and does not. A three-character CST leaves two digits at most, so "090" gives 90 and fails.
// An empty code fails the conversion, which ok catches.
bool TFrmCdCodSitTributaria::temCreditoSimples(const QString& codigo)
{
    bool ok = false;
    const int numero = codigo.mid(1, 3).toInt(&ok);
    return ok && (numero == 101 || numero == 201 || numero == 500 || numero == 900);
}

// Placeholders @1 to @6 are common to all codes. Only the exact code "0101" gets @7 and @8; any
// other, the empty code included, gets @9.
QString TFrmCdCodSitTributaria::legenda(const QString& codigo)
{
    const QString comum = QStringLiteral("@1 - Valor total da nota , @2 - Valor do ICMS, @3 - Valor total dos produtos ,@4 - "
                                         "Valor do IPI, @5 - Valor da BC de ICMS, @6 - Valor total dos itens c/ este CST");
    return codigo == QLatin1String("0101")
        ? comum + QStringLiteral("@7 - Valor do crédito de ICMS, @8 - Alíquota do crédito de ICMS")
        : comum + QStringLiteral("@9 - Desconto");
}

void TFrmCdCodSitTributaria::mostraCredito(const QString& codigo)
{
    // An empty or odd code shows no credit rate instead of failing to read it.
    const bool credito = temCreditoSimples(codigo);
    EdtAliqCredSN->setVisible(credito);
    LblAliqCredSN->setVisible(credito);
    // linhaDaTela reads the field even while it is hidden, so the text is set to zero rather than
    // left with a rate that the user cannot see.
    if (!credito)
        EdtAliqCredSN->setText(QStringLiteral("0,00"));
    LblLegenda->setText(legenda(codigo));
}

void TFrmCdCodSitTributaria::CarregaCampos()
{
    const QString codigo = texto(valorAtual(QStringLiteral("dsSituacaoTributaria")));
    EdtCodigo->setText(codigo);
    EdtDescricao->setText(texto(valorAtual(QStringLiteral("dsDescricao"))));
    EdtDescricao->setToolTip(EdtDescricao->text());
    // Setting the text leaves the cursor at the end; moving it back shows the start of a long
    // description, and the tooltip carries the whole.
    EdtDescricao->setCursorPosition(0);
    EdtLei->setText(texto(valorAtual(QStringLiteral("dsLei"))));
    EdtAliqCredSN->setText(RS::formataNumero(zv::Currency::paraQuatroCasas(valorAtual(QStringLiteral("AliqCredSN")).toDouble()), 2));
    MemoAdic->setPlainText(texto(valorAtual(QStringLiteral("MemoAdic"))));
    // Has to precede linhaDaTela, because it may reset the rate text. With a stored rate of 2.5
    // and code "0102", mostrada gets the zero that the hidden field holds.
    mostraCredito(codigo);
    m_carregada.mostrada = linhaDaTela();
    m_carregada.lida = m_carregada.mostrada;
    // lida keeps the rate as stored, while the field is formatted with two decimals: a stored
    // 1.2567 stays 1.2567 here.
    m_carregada.lida.aliquotaCredito = valorAtual(QStringLiteral("AliqCredSN")).toDouble();
}

RS::LinhaCodigoST TFrmCdCodSitTributaria::linhaDaTela() const
{
    return {EdtCodigo->text(), EdtDescricao->text(), EdtLei->text(), numeroGravado(EdtAliqCredSN), MemoAdic->toPlainText()};
}

// Clears the memo besides what the base clears, then passes an empty code so that the rate is
// hidden and the legend returns to its general form.
void TFrmCdCodSitTributaria::LimpaCampos()
{
    TFrmCdFiscal::LimpaCampos();
    MemoAdic->clear();
    mostraCredito({});
}

void TFrmCdCodSitTributaria::HabilitaCampos(bool habilita)
{
    TFrmCdFiscal::HabilitaCampos(habilita);
    MemoAdic->setEnabled(habilita);
    // The law field gets the focus only on enabling and after the base call, since a disabled
    // widget cannot take it.
    if (habilita)
        EdtLei->setFocus();
}

QVariant TFrmCdCodSitTributaria::Salva()
{
    // Records are only changed here, so the code comes from the loaded row, the insertion argument
    // is false and the insertion message is empty.
    const QString codigo = m_carregada.lida.codigo;
    const bool gravou = gravaRegistro(
        false,
        [&] {
            RS::alteraCodigoST(m_carregada, linhaDaTela());
            return true;
        },
        {{}, QStringLiteral("Não é possivel alterar os dados!")});
    return gravou ? QVariant(codigo) : QVariant();
}

// ---- IPI ----

TFrmCdCodSitTributariaIPI::TFrmCdCodSitTributariaIPI(QWidget* parent)
    : TFrmCdFiscal(parent)
{
    setObjectName(QStringLiteral("FrmCdCodSitTributariaIPI"));
    setWindowTitle(QStringLiteral("Cadastro dos códigos das situações tributárias (IPI)"));
    // There is no item for the whole table, so the code filter is 0 here, against 1 in the ICMS
    // form.
    CmbConsulta->addItems({QStringLiteral("Código"), QStringLiteral("Descrição")});
    // Adding items to an empty combo box selects the first one; -1 undoes this, and MontaConsulta
    // adds no condition for it.
    CmbConsulta->setCurrentIndex(-1);

    EdtCodigo = campoDados("EdtCodigo", 4);
    EdtDescricao = campoDados("EdtDescricao", 120);
    fixaCampo(EdtCodigo);
    fixaCampo(EdtDescricao);
    connect(EdtDescricao, &QLineEdit::editingFinished, this, [this] { EdtDescricao->setText(EdtDescricao->text().trimmed()); });
    auto* g = new QGridLayout(TBSheetMdCadastroDados);
    g->addWidget(rotuloDados("LblCodigo", QStringLiteral("Situação Tributaria IPI"), EdtCodigo), 0, 0);
    g->addWidget(rotuloDados("LblDescricao", QStringLiteral("Descição da Situação Tributária IPI"), EdtDescricao), 0, 1);
    g->addWidget(EdtCodigo, 1, 0, Qt::AlignLeft);
    g->addWidget(EdtDescricao, 1, 1);
    g->setColumnStretch(1, 1);
    g->setRowStretch(2, 1);

    defineCampoChave(QStringLiteral("dsStIPI"));
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Descrição")});
    recusaExclusao(situacaoSemExclusao());
    listaAoCriar(true);
    HabilitaCampos(false);
}

void TFrmCdCodSitTributariaIPI::FormActivate()
{
    if (!voltaParaLista())
        return;
    edtConsulta->clear();
    edtConsulta->setFocus();
}

void TFrmCdCodSitTributariaIPI::BtnMdNovoClick() { recusaInclusaoSituacao(); }

// Changing is refused with a message, so this class defines no Salva and keeps no loaded copy of
// the row.
void TFrmCdCodSitTributariaIPI::BtnMdAlterarClick()
{
    zv::mensagens().informa(QStringLiteral("Não é permitida a alteração desse registro!"));
}

void TFrmCdCodSitTributariaIPI::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    QString sql = QStringLiteral("SELECT dsStIPI, dsDescricao FROM CodigoStIPI ");
    // Built for any index, but used and bound only for 0 and 1.
    const auto filtro = zv::db::filtroTexto(campoFiltro == 0 ? QStringLiteral("dsStIPI") : QStringLiteral("dsDescricao"),
                                            QStringLiteral("PARAMETRO"), texto, zv::db::Busca::PadraoComecaCom);
    if (campoFiltro == 0)
        sql += QStringLiteral("WHERE %1 ORDER BY dsStIPI").arg(filtro.sql);
    else if (campoFiltro == 1)
        sql += QStringLiteral("WHERE %1 ORDER BY zv_ordem(dsDescricao), dsStIPI").arg(filtro.sql);
    else
        sql += QStringLiteral("ORDER BY dsStIPI");
    consulta.prepara(sql);
    if (campoFiltro == 0 || campoFiltro == 1)
        filtro.vincula(consulta);
}

void TFrmCdCodSitTributariaIPI::CarregaCampos()
{
    EdtCodigo->setText(texto(valorAtual(QStringLiteral("dsStIPI"))));
    EdtDescricao->setText(texto(valorAtual(QStringLiteral("dsDescricao"))));
}

#include "moc_cdCodSitTributaria.cpp"
