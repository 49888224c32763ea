// Loading the list's current product into the data pages: the fields, the look-ups of names and
// tax data, and the margins and markups worked back from the stored prices.
#include "products/tela/CdProduto.h"
#include "products/tela/CargaProduto.h"
#include "products/tela/ConsultasPaginas.h"
#include "products/tela/RegistroProduto.h"
#include "products/tela/paginas/PaginaTributos.h"
#include "products/tela/paginas/PaginaGeral.h"
#include "products/tela/paginas/PaginaPreco.h"
#include "products/tela/paginas/PaginaFormula.h"
#include "products/tela/paginas/PaginaIngredientes.h"
#include "products/comum/NumeroTela.h"

#include "domain/classificacao/NegIngredienteProduto.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

using zv::cadprodutos::f2;
using zv::cadprodutos::f4;
using zv::cadprodutos::LegendaMercadoria;
using zv::cadprodutos::LegendaServico;
using zv::cadprodutos::f3;
using zv::cadprodutos::numero;

namespace zv::cadprodutos {

// Works out the deduction in two steps that cannot both apply, since a product is priced under one
// regime: S takes the Simples rate when the situation code qualifies, while N and R take their
// fixed constants when a classification was found with a zero rate. Every other combination
// returns 0.
double DeducaoFederal(const QString& regime, const QString& situacao, double aliqIcmsSimples, bool temNcm,
                      double taxaPisCofins)
{
    double deducao = 0;
    // The three characters after the first one are compared, so the code must carry its leading
    // digit: "0500" yields "500" and matches, while a bare "500" yields "00" and does not.
    if (regime == QLatin1String("S") && situacao.mid(1, 3) == QLatin1String("500"))
        deducao = aliqIcmsSimples;
    // temNcm tells a classification found with a zero rate from one not found at all. Callers pass
    // a rate of 0 in both cases, and without the flag a product lacking a classification would get
    // the N or R deduction.
    if (temNcm && taxaPisCofins == 0) {
        if (regime == QLatin1String("N"))
            deducao = DeducaoPisCofinsPresumido;
        else if (regime == QLatin1String("R"))
            deducao = DeducaoPisCofinsReal;
    }
    return deducao;
}

// An unknown regime letter returns an empty string, which MostraRegimeTributario takes as a signal
// to leave its fields alone.
QString NomeRegimeTributario(const QString& regime)
{
    if (regime == QLatin1String("S"))
        return QStringLiteral("Simples Nacional");
    if (regime == QLatin1String("N"))
        return QStringLiteral("Lucro Presumido");
    if (regime == QLatin1String("E"))
        return QStringLiteral("Simples Excesso");
    if (regime == QLatin1String("R"))
        return QStringLiteral("Lucro Real");
    return {};
}

} // namespace zv::cadprodutos

namespace {



// A list column shown with the configured quantity decimals.
constexpr int QuantidadeConfigurada = -2;

// The decimals the list shows a numeric column with; -1 for the other columns.
int casasDaLista(const QString& campo)
{
    // Built once, on the first call. Keys must be written in lower case because the look-up lowers
    // the field name first; a key with a capital would never be found.
    static const QHash<QString, int> casas = [] {
        QHash<QString, int> h;
        for (const char* c : {"precovenda", "vlatacado", "vlpreconovo", "vlatacadonovo"})
            h.insert(QString::fromLatin1(c), 4);
        for (const char* c : {"peso", "nrpesobruto", "precopromocao", "precocompra"})
            h.insert(QString::fromLatin1(c), 3);
        // Quantities: the configured quantity decimals, read when the row is shown.
        for (const char* c : {"pedido", "estoque", "qtdminima", "qtdmaxima"})
            h.insert(QString::fromLatin1(c), QuantidadeConfigurada);
        for (const char* c : {"customedio", "margem", "ipi", "icmssub", "icms", "frete", "reducao",
                              "nroutrosimpostos", "nrcustofixo", "margteorica", "mvast", "mvastret", "red_icms_compra",
                              "custoinicial", "custofinalvarejo"})
            h.insert(QString::fromLatin1(c), 2);
        return h;
    }();
    // A name such as "PrecoVenda" is lowered to "precovenda" and gives 4. The quantity marker is
    // -2 so that it cannot be confused with the -1 of a column that is not in the table; the table
    // is static, so it holds the marker and not the configured number itself.
    const int c = casas.value(campo.toLower(), -1);
    return c == QuantidadeConfigurada ? zv::casas::quantidade() : c;
}

// The list row's values by field name (case ignored, as PostgreSQL answers names in lower case).
class Linha {
public:
    explicit Linha(const QSqlRecord& r)
        : m_r(r)
    {
    }
    // A column the row does not have gives an invalid QVariant, which the other readers turn into
    // empty text, 0 or unmarked. A misspelt field name therefore raises no error; it just shows as
    // blank or zero.
    QVariant valor(const QString& campo) const
    {
        const int i = m_r.indexOf(campo);
        return i < 0 ? QVariant() : m_r.value(i);
    }
    // A null stays empty instead of becoming a formatted zero. Fields filled through texto can
    // thus show "no value", whereas those filled with f2(l.numero(...)) show zero for a null.
    QString texto(const QString& campo) const
    {
        const QVariant v = valor(campo);
        if (v.isNull())
            return {};
        const int casas = casasDaLista(campo);
        return casas < 0 ? v.toString() : zv::formataNumero(v.toDouble(), casas, false);
    }
    double numero(const QString& campo) const { return valor(campo).toDouble(); }
    // A flag column: "S", 1 or true.
    bool marcado(const QString& campo) const
    {
        // A boolean column reads as "true" through toString, so the upper-casing lets one
        // comparison serve text, numeric and boolean columns.
        const QVariant v = valor(campo);
        const QString t = v.toString().trimmed().toUpper();
        return t == QLatin1String("S") || t == QLatin1String("1") || t == QLatin1String("TRUE");
    }

private:
    // Held by value, so the readings do not depend on the record passed to the constructor staying
    // alive.
    QSqlRecord m_r;
};

// Selects the item whose whole text matches, ignoring case. When there is none, semItemQuandoFalta
// decides: true clears the selection with index -1, so the previous product's choice does not
// linger; false keeps the current item.
void escolhe(QComboBox* c, const QString& texto, bool semItemQuandoFalta)
{
    const int i = c->findText(texto, Qt::MatchFixedString);
    if (i >= 0 || semItemQuandoFalta)
        c->setCurrentIndex(i);
}

// Marks the items a product's own code added to a list.
constexpr int PapelCodigoProprio = Qt::UserRole + 1;

// The product's own code, even one the list leaves out (an inactive rate, a code no longer
// registered): added as an item of its own, dropped again when another product is shown, so a
// save keeps the product's code and never the one shown before; no selection when it has none.
void escolheCodigoProprio(QComboBox* c, const QString& codigo)
{
    // Runs from the end because removeItem shifts the later items down; going forwards would skip
    // the item after each removal.
    for (int i = c->count() - 1; i >= 0; --i)
        if (c->itemData(i, PapelCodigoProprio).toBool())
            c->removeItem(i);
    if (codigo.trimmed().isEmpty()) {
        c->setCurrentIndex(-1);
        return;
    }
    // A code already in the list is just selected. One that is missing is appended and marked with
    // PapelCodigoProprio: a list of three items gets it at index 3, and the next call removes it
    // through that mark without touching the regular items.
    int i = c->findText(codigo, Qt::MatchFixedString);
    if (i < 0) {
        c->addItem(codigo);
        i = c->count() - 1;
        c->setItemData(i, true, PapelCodigoProprio);
    }
    c->setCurrentIndex(i);
}

// Accepts a date, a date and time, or text. Callers must test isValid, because a null or
// unreadable value comes back as an invalid date.
QDate dataDe(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString();
    // Only the first ten characters count, which drops a time part: "2024-03-05 10:20:00" is read
    // as 2024-03-05. The day-first form is tried only when the ISO form fails.
    QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    return d.isValid() ? d : QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

QSqlRecord TFrmCdProduto::linhaLista() const { return registroAtual(); }
bool TFrmCdProduto::temLinhaLista() const { return temRegistroAtual(); }

void TFrmCdProduto::CarregarCampos()
{
    if (!temLinhaLista()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum produto encontrado."),
                               QStringLiteral("Atenção"));
        return;
    }
    // m_carregaProduto is true only while the record loads. The rollback object restores its
    // earlier value on every way out, an exception included, so the flag cannot stay stuck.
    const QScopedValueRollback<bool> carrega(m_carregaProduto, true);
    CarregaRegistro();
}

// Fills the data pages in dependent steps: first the fields straight from the list row, then the
// look-ups and tax data that read those fields back from the screen, then the prices, captions and
// item type. Moving a step ahead of the fields it reads would mix in values of the product shown
// before.
void TFrmCdProduto::mostraProduto()
{
    const Linha l(linhaLista());
    limparValoresTemp();
    Listarentradasdoproduto1->setVisible(true);
    // The promotion prices start at zero because they are filled further down only when the row's
    // PromocaoVarejo is "S"; otherwise an earlier product's promotion would stay visible.
    edtPromocaoVarejo->setText(QStringLiteral("0,00"));
    edtPromocaoAtacado->setText(QStringLiteral("0,00"));
    caminho.clear();
    // The picture itself comes with the picture timer.
    pgGeral->limpaFoto();
    // A server moment: the save compares it with the product's last movement, stamped by the server.
    dtInicioSessao = zv::db::Relogio::agoraServidor(db());

    const int codigo = l.valor(QStringLiteral("Código")).toInt();
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    EdtCodProd->setText(l.texto(QStringLiteral("Código")));
    EdtDescricao->setText(l.texto(QStringLiteral("Descrição")));
    EdtNotaFiscal->setText(l.texto(QStringLiteral("dsProdutoNota")));
    EdtCodFabrica->setText(l.texto(QStringLiteral("CodBarras")));
    EdtcEAN->setText(l.texto(QStringLiteral("cEAN")));
    EdtFatorAtacarejo->setText(f3(l.numero(QStringLiteral("nrQtdAtacarejo"))));
    // isHidden is true only when the box itself was hidden explicitly. isVisible would also be
    // false whenever its page is not the open one, and would clear the flag by mistake.
    CkbMVAST->setChecked(l.texto(QStringLiteral("FlagMVAST")) == QLatin1String("S") && !CkbMVAST->isHidden());
    EdtPrateleira->setText(l.texto(QStringLiteral("Prateleira")));
    EdtMVAST->setText(f2(l.numero(QStringLiteral("MVAST"))));
    EdtMVASTRET->setText(f2(l.numero(QStringLiteral("MVASTRET"))));
    escolhe(EdtUnd, l.texto(QStringLiteral("Und")), true);
    cbxTipoComposicao->setCurrentIndex(l.valor(QStringLiteral("tipoComposicao")).toInt());
    // Follows the composition type just selected: index 1 works with seven columns, the others
    // with six.
    SgFormulacao->setColumnCount(cbxTipoComposicao->currentIndex() == 1 ? 7 : 6);
    EdtMargem->setText(f2(l.numero(QStringLiteral("Margem"))));
    EdtMargem_A->setText(f2(l.numero(QStringLiteral("nrMargemAtacado"))));
    EdtMargemT->setText(f2(l.numero(QStringLiteral("Margteorica"))));
    EdtRedIcmComp->setText(f2(l.numero(QStringLiteral("Red_Icms_Compra"))));
    const QDate compra = dataDe(l.valor(QStringLiteral("dtCompra")));
    // QDateEdit ignores an invalid date, so without the fallback to the server's current day a
    // product with no purchase date would keep showing the previous product's.
    DtCompra->setDate(compra.isValid() ? compra : hoje);
    const QDate cadastro = dataDe(l.valor(QStringLiteral("dtCadastro")));
    DtCadastro->setDate(cadastro.isValid() ? cadastro : hoje);
    EdtReferencia->setText(l.texto(QStringLiteral("Referencia")));
    EdtCodPedidoOnline->setText(l.texto(QStringLiteral("codPedidoOnline")));
    edtCdNutricionalBalanca->setText(l.texto(QStringLiteral("cdNutricionalBalanca")));
    EdtIpi->setText(l.texto(QStringLiteral("IPI")));
    Edt_IcmsSub->setText(l.texto(QStringLiteral("IcmsSub")));
    EdtIcms->setText(l.texto(QStringLiteral("ICMS")));
    EdtFrete->setText(l.texto(QStringLiteral("Frete")));
    EdtCustoMedio->setText(l.texto(QStringLiteral("CustoMedio")));
    EdtCustoFixo->setText(l.texto(QStringLiteral("nrCustoFixo")));
    EdtOutrosImpostos->setText(l.texto(QStringLiteral("nrOutrosImpostos")));
    EdtCFOPD->setText(l.texto(QStringLiteral("dsCFOPD")));
    EdtCFOPF->setText(l.texto(QStringLiteral("dsCFOPF")));
    edtCFOPentradaD->setText(l.texto(QStringLiteral("dsCFOPEntD")));
    edtCFOPentradaF->setText(l.texto(QStringLiteral("dsCFOPEntF")));
    // The price fields use the configured price decimals, not the fixed ones of casasDaLista. The
    // current and pending prices must share this format, because MarcaPrecoAlterado compares them
    // as text.
    const int casas = m_config.CasasPreco;
    EdtValCompra->setText(FormataDecimais(casas, l.numero(QStringLiteral("PrecoCompra"))));
    EdtValor->setText(FormataDecimais(casas, l.numero(QStringLiteral("PrecoVenda"))));
    edtValorNovo->setText(FormataDecimais(casas, l.numero(QStringLiteral("vlPrecoNovo"))));
    EdtVlatacado->setText(FormataDecimais(casas, l.numero(QStringLiteral("vlAtacado"))));
    edtVlAtacadoNovo->setText(FormataDecimais(casas, l.numero(QStringLiteral("vlAtacadoNovo"))));
    EdtQtdMinima->setText(l.texto(QStringLiteral("QtdMinima")));
    EdtQtdMaxima->setText(l.texto(QStringLiteral("QtdMaxima")));
    EdtQtdReal->setText(l.texto(QStringLiteral("Pedido")));
    EdtPedidoEspecifc->setText(EdtQtdReal->text());
    EdtQtdContabil->setText(l.texto(QStringLiteral("Estoque")));
    EdtEstoqueEspecifc->setText(EdtQtdContabil->text());
    EdtPeso->setText(l.texto(QStringLiteral("Peso")));
    const QString pesoBruto = l.texto(QStringLiteral("nrPesoBruto"));
    EdtPesoBruto->setText(pesoBruto.isEmpty() ? QStringLiteral("0,00") : pesoBruto);
    EdtEmbalagem->setText(l.texto(QStringLiteral("Embalagem")));
    EdtCodigoDic->setText(l.texto(QStringLiteral("cdCodigoDic")));
    edtcdclass->setText(l.texto(QStringLiteral("cdClassificacaoFiscal")));
    // Emptied first, since dadosTributarios writes it only when the classification is found.
    EdtMercosul->clear();
    edtDistRed->setText(f2(l.numero(QStringLiteral("DISTRED"))));
    EdtVlCustoAvulso->setText(f2(l.numero(QStringLiteral("vlCustoAvulso"))));
    EdtCdGrupo->setText(l.texto(QStringLiteral("cdGrupo")));
    CbGrupo->setText(l.texto(QStringLiteral("Grupo")));
    EdtcdSubGrupo->setText(l.texto(QStringLiteral("cdSubGrupo")));
    EdtCdFabricante->setText(l.texto(QStringLiteral("cdPessoa_1")));
    // The list is cut down to this product's manufacturer. Selecting it from code does not emit
    // activated, so CbxFabricanteChange does not run during the load.
    CbxFabricante->clear();
    CbxFabricante->addItem(l.texto(QStringLiteral("Fabricante")));
    CbxFabricante->setCurrentIndex(0);
    CbxCdFornecedor->setText(l.texto(QStringLiteral("CdFornecedor")));
    CbxExcluirProdutoFidelidade->setChecked(l.marcado(QStringLiteral("ExcluirProdutoFidelidade")));
    cbxPesoVariado->setChecked(l.marcado(QStringLiteral("PesoVariado")));
    chkbxVenderApp->setChecked(l.marcado(QStringLiteral("AtivoApp")));
    ckbFundoCombatePobreza->setChecked(l.marcado(QStringLiteral("dsICMSCombatePobreza")));
    if (l.texto(QStringLiteral("PromocaoVarejo")).trimmed() == QLatin1String("S")) {
        edtPromocaoVarejo->setText(f2(l.numero(QStringLiteral("PrecoPromocao"))));
        edtPromocaoAtacado->setText(f2(l.numero(QStringLiteral("AtacadoPromocao"))));
    }
    CkbAtivosD->setChecked(l.texto(QStringLiteral("dsAtivo")) == QLatin1String("S"));
    chkBxLotes->setChecked(l.texto(QStringLiteral("dsOcultarLote")) == QLatin1String("1"));
    escolheCodigoProprio(CbxTributacao, l.texto(QStringLiteral("Tribut")));
    {
        const QString st = l.texto(QStringLiteral("ST"));
        escolhe(CbxST, st, true);
        // The description is looked up by the text of the selected item, not by the row's text,
        // because the match ignores case. With no selection, the field and its tooltip are
        // emptied.
        const QString descricao = CbxST->currentIndex() >= 0 ? m_descricaoST.value(CbxST->currentText()) : QString();
        EditDescricaoCST->setText(descricao);
        EditDescricaoCST->setToolTip(descricao);
    }
    MontarProdutosFiliais(codigo);
    MontarProdutosTipoCliente();

    // The supplier's name and state, and the subgroup's name.
    {
        const auto fornecedor = zv::cadprodutos::fornecedorComUf(db(), l.valor(QStringLiteral("CdFornecedor")).toInt());
        // setText does not emit textEdited, so filling the name here does not set off
        // CbxFornecedorChange. A supplier that is not found clears both name and state.
        CbxFornecedor->setText(fornecedor ? fornecedor->first : QString());
        Edt_Uf_Forneced->setText(fornecedor ? fornecedor->second : QString());
    }
    CmbSubGrupo->setText(zv::cadprodutos::nomeSubGrupo(db(), l.valor(QStringLiteral("cdSubGrupo")).toInt()));

    // Needs the tax code, the ST and the classification already on the screen, as it reads them
    // from there and not from the row.
    dadosTributarios();
    pgTributos->AlternaProdutoServico();
    pgPreco->AplicaDescontoFederal();
    // Takes the product code and the new prices from the fields, so those must already hold this
    // product.
    preencherProdutoAlterado();
    verificaCodigoFCI();

    pgPreco->calculaPrecos();

    // The product's extras.
    QString cdSus, alteracao;
    if (const auto e = zv::cadprodutos::leExtras(db(), codigo)) {
        edtdsCaminho->setText(e->dsCaminho);
        Memo1->setPlainText(e->dsEspecificacao);
        edtGeap->setText(e->cdGeap);
        edtUnimed->setText(e->cdUnimed);
        edtSaoLucas->setText(e->cdSaoLucas);
        cdSus = e->cdSus;
        edtSUS->setText(cdSus);
        edtSimpro->setText(e->cdSimpro);
        EdtAnvisa->setText(e->cdAnvisa);
        EdtCodigoMS->setText(e->codigoRegistroMS);
        alteracao = e->dtAlteracao.isValid() ? e->dtAlteracao.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        edtANP->setText(e->cdANP);
        edtDiasValidade->setText(e->nrDiasValidade);
    }
    // The captions copy the fields, so this block has to follow the supplier look-up and the
    // manufacturer selection.
    LblProduto->setText(EdtDescricao->text());
    LblRefer->setText(EdtReferencia->text());
    LblCdBarras->setText(EdtCodFabrica->text());
    LblUnd->setText(EdtUnd->currentText());
    LblForn->setText(CbxFornecedor->text());
    LblFab->setText(CbxFabricante->currentText());
    LblCod->setText(EdtCodProd->text() + QStringLiteral(" - "));
    LblAlterou->setText(QStringLiteral("Preço alterado por: ") + cdSus + QStringLiteral("  ") + alteracao);
    pgPreco->CarregaHistoricoPrecos();
    leCodigosAdicionais(codigo);

    // Only the open page gets its extra work now. For the picture, the path in edtdsCaminho must
    // be loaded beforehand, as it decides whether the loading label appears.
    if (PgCtrolDadosProdutos->currentIndex() == Geral) {
        lblLoadingImage->setVisible(!edtdsCaminho->text().isEmpty());
        TimerLoadImagem->start();
    } else if (PgCtrolDadosProdutos->currentIndex() == Formula) {
        pgFormula->entra();
    }
    // These two are the code and description that preencherCamposFator fills; emptying them keeps
    // the previous product's from showing until it runs again.
    Edit14->clear();
    Edit15->clear();

    // Called on every load, ahead of the type 07 case below, so that OcultaCamposConsumo has the
    // last word for that type.
    ExibiCamposConsumo();
    {
        // The codes "00" to "10" are their own list positions, so "07" selects index 7; "99" comes
        // right after them at index 11. An empty type leaves nothing selected.
        const QString tipo = l.texto(QStringLiteral("Tipo_Item"));
        if (tipo.isEmpty())
            CBxTpItem->setCurrentIndex(-1);
        else if (tipo == QLatin1String("99"))
            CBxTpItem->setCurrentIndex(11);
        else {
            bool ok = false;
            const int n = tipo.toInt(&ok);
            if (ok && tipo.size() == 2 && n >= 0 && n <= 10)
                CBxTpItem->setCurrentIndex(n);
        }
        CBxIndicProducao->setCurrentIndex(l.texto(QStringLiteral("Indicador_Produção")) == QLatin1String("T") ? 0 : 1);
        // Each letter's position is the index selected in the combo, so this order must match the
        // order of its items: "E" selects index 2. The same holds for the list of references
        // below.
        static const QStringList tiposProduto{QStringLiteral("S"), QStringLiteral("G"), QStringLiteral("E"), QString()};
        const QString tp = l.texto(QStringLiteral("TP_PROD"));
        if (tiposProduto.contains(tp))
            CbxTpProduto->setCurrentIndex(int(tiposProduto.indexOf(tp)));
        edtPrecoMaxConsumidor->setText(f2(l.numero(QStringLiteral("PrecoMaxConsumidor"))));
        static const QStringList referencias{QStringLiteral("T"), QStringLiteral("A"), QStringLiteral("N"),
                                             QStringLiteral("P"), QStringLiteral("U"), QString()};
        const QString ref = l.texto(QStringLiteral("IND_MED"));
        if (referencias.contains(ref))
            CbxReferenciaST->setCurrentIndex(int(referencias.indexOf(ref)));
        escolhe(CbxTributacaoIPI, l.texto(QStringLiteral("CDIPI")), true);
        escolhe(CbxSitIPI, l.texto(QStringLiteral("DSSTIPI")), true);
        // Both IPI selections are in place before either handler is called, so neither runs with
        // one value of this product and one of the previous.
        pgTributos->CbxTributacaoIPIChange();
        pgTributos->CbxSitIPIChange();
        // Type 07 carries no margin or markup: the zeros replace the margins read from the row
        // earlier, which is why this comes after the price calculation.
        if (tipo == QLatin1String("07")) {
            OcultaCamposConsumo();
            for (QLineEdit* e : {EdtMargem, EdtMarkup, EdtMargem_A, EdtMarkup_A})
                e->setText(QStringLiteral("0,00"));
        }
    }

    // Runs after the prices and the calculation, since it compares what the price fields and final
    // cost labels now show.
    MarcaPrecoAlterado();
    {
        static const QStringList impressoras{QStringLiteral("N"), QStringLiteral("L"), QStringLiteral("B"), QStringLiteral("C")};
        const QString imp = l.texto(QStringLiteral("impressoraComanda")).trimmed();
        if (impressoras.contains(imp))
            RgImpressoraComanda->setItemIndex(int(impressoras.indexOf(imp)));
    }

    // A warning only; the load goes on. It needs all the conditions at once: the data page open,
    // an active product, no classification, the item type at index 0 (code "00") and a product
    // taken as goods, which Label13's caption tells.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados && CkbAtivosD->isChecked()
        && edtcdclass->text().isEmpty() && CBxTpItem->currentIndex() == 0 && Label13->text() != LegendaServico)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("É obrigatório o campo NCM para os produtos definidos como: Mercadoria para "
                                              "Revenda"),
                               QStringLiteral("Atenção"));

    pgIngredientes->carrega(codigo);
    for (QLineEdit* e : {Edit1, Edit3, EdtCodigoProduto, EdtCodigo})
        e->setText(EdtCodProd->text());
    for (QLineEdit* e : {Edit2, Edit4, EdtDescricaoProduto, EdtFormula})
        e->setText(EdtDescricao->text());
    // Stays the last step, when the fields have their final values, including the zeros set for
    // type 07.
    guardaCopiaCarregada(true);
}

// Derives the tax fields from three codes on the screen: the tax code gives the rate and decides
// goods or service, the ST feeds the federal deduction, and the classification gives the
// PIS/COFINS data. It also sets vauxi_Credito_PIS_COFINS and vDesc_Federal.
void TFrmCdProduto::dadosTributarios()
{
    {
        const auto a = zv::cadprodutos::aliquotaIcms(db(), CbxTributacao->currentText());
        // The rate shown includes the FCP part: 18 plus 2 shows as 20. An unknown tax code counts
        // as 0.
        const double taxa = a ? a->vlValor + a->vlAliqFCP : 0;
        EdtValorImposto->setText(f2(taxa));
        EdtReducao->setText(f4(a ? a->nrReducao : 0));
        const double reduzida = a ? a->vlAliquotaReduzida : 0;
        // A reduced rate above zero is shown in place of the full one; with none, the label
        // repeats the full rate just written.
        LblIcmsC01->setText(reduzida > 0 ? f2(reduzida) : EdtValorImposto->text());
        // A product without a known tax code is taken as goods.
        Label13->setText(!a || a->dsFlag == QLatin1String("C") ? LegendaMercadoria : LegendaServico);
    }
    // The deduction and the classification's PIS/COFINS are worked out on every load: a product
    // without a classification, or a service, never keeps the figures of the product shown before
    // it (the PIS/COFINS rates drive the credit and the costs).
    Edit9->setText(QStringLiteral("0,00"));
    Edit11->setText(QStringLiteral("0,00"));
    for (QLineEdit* e : {Edit8, Edit10, edtCest})
        e->clear();
    vauxi_Credito_PIS_COFINS = 0;
    // The starting deduction, worked out as if there were no classification. It stands for
    // services and for products without one; for goods with a classification it is worked out
    // again below.
    vDesc_Federal = zv::cadprodutos::DeducaoFederal(m_config.tpEmpresa, CbxST->currentText(), m_config.aliqIcmsSimples,
                                                    false, 0);
    const QString classificacao = edtcdclass->text().trimmed();
    if (classificacao.isEmpty())
        return;
    // The caption of Label13 doubles as the goods or service state set above, so changing its text
    // elsewhere would change the branch taken here.
    if (Label13->text() == LegendaMercadoria) {
        const auto n = zv::cadprodutos::ncmMercadoria(db(), classificacao.toInt());
        const bool achou = n.has_value();
        if (achou) {
            EdtMercosul->setText(n->mercosul);
            CarregaFCI();
            Edit9->setText(f2(n->pis));
            Edit11->setText(f2(n->cofins));
            Edit8->setText(n->cstPis);
            Edit10->setText(n->descricaoPis);
            edtCest->setText(n->cest);
        }
        const double taxa = achou ? n->taxa : 0;
        // Only regime R takes the credit: with a rate of 9.25 it gets 9.25, and any other regime
        // gets 0.
        vauxi_Credito_PIS_COFINS = m_config.tpEmpresa == QLatin1String("R") ? taxa : 0;
        // achou goes in as temNcm, so a classification that was not found, whose rate is also 0,
        // is not taken as zero-rated.
        vDesc_Federal = zv::cadprodutos::DeducaoFederal(m_config.tpEmpresa, CbxST->currentText(), m_config.aliqIcmsSimples,
                                                        achou, taxa);
    } else if (const auto servico = zv::cadprodutos::classificacaoServico(db(), classificacao.toInt())) {
        // A service fills only the description; its credit stays 0 and its deduction stays at the
        // starting value.
        EdtMercosul->setText(*servico);
    }
}

void TFrmCdProduto::MostraRegimeTributario()
{
    const QString nome = zv::cadprodutos::NomeRegimeTributario(m_config.tpEmpresa);
    if (nome.isEmpty())
        return;
    EditRegimeTributario->setText(nome);
    EditRegimeTributario2->setText(nome);
}

void TFrmCdProduto::MarcaPrecoAlterado()
{
    // Without re-marking there is no pending price to compare, and a new product has no stored row
    // of its own in the list.
    if (!m_config.informarRemarcacao || Status == Novo)
        return;
    const Linha l(linhaLista());
    const auto marca = [](QFrame* f, QLineEdit* atual, QLineEdit* novo, QLabel* custoFinal, double custoAntes) {
        // An earlier cost of 0 means none was recorded: the current cost is then compared with
        // itself, and only a price difference can show the frame. With 10 recorded and 12.50 on
        // the label, the frame shows even when the prices are equal.
        const double guardado = custoAntes != 0 ? custoAntes : numero(custoFinal->text());
        f->setVisible(atual->text() != novo->text() || numero(custoFinal->text()) != guardado);
    };
    marca(shpPrecoAlterado1, EdtValor, edtValorNovo, LblCustoFinal, l.numero(QStringLiteral("nrCustoFinal_V_Antes")));
    marca(shpPrecoAlterado2, EdtVlatacado, edtVlAtacadoNovo, LblCustoFinal_A,
          l.numero(QStringLiteral("nrCustoFinal_A_Antes")));
}

void TFrmCdProduto::LimpaCodigosAdicionais()
{
    // Gives each cell of the row a new empty item. The table deletes the item it replaces, and
    // leCodigosAdicionais relies on these items existing when it calls item(0, c).
    for (int c = 0; c < SgCodigos->columnCount(); ++c)
        SgCodigos->setItem(0, c, new QTableWidgetItem);
}

void TFrmCdProduto::leCodigosAdicionais(int produto)
{
    LimpaCodigosAdicionais();
    const QStringList codigos = zv::cadprodutos::codigosAdicionais(db(), produto);
    // Stops at the shorter of the grid's columns and the codes read. A code stored empty shows as
    // "0", while cells beyond the last code stay blank, so the two can be told apart.
    for (int c = 0; c < SgCodigos->columnCount() && c < codigos.size(); ++c)
        SgCodigos->item(0, c)->setText(codigos[c].isEmpty() ? QStringLiteral("0") : codigos[c]);
}
