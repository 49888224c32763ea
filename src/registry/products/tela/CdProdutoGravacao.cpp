// Saving a product: the screen reads its pages once into the save's data and hands it to the
// widget-free save (GravacaoProduto), then reports the outcome and shows the product saved.
//
// A new product is written in one transaction on the product-master connection (ConexaoWEB: the
// cloud catalogue, or a second connection to the store's database): the next code is taken inside
// it, under the lock that every product save takes, with the satellite rows and the FCI number.
// What belongs to the store's database (the cloud replication row, the event-log row) follows the
// commit; a failure there no longer cancels the saved product.
// A change is written in one transaction on the main connection, with its event-log row, the
// fiscal-description history, the FCI number, the replication row and the price-change record.
#include "products/tela/CdProduto.h"
#include "products/tela/GravacaoProduto.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/RegistroProduto.h"

#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTableWidget>

using zv::cadprodutos::OpcoesGravacao;
using zv::cadprodutos::TRegistroProduto;

namespace {

// The options of a save from the store's settings and the screen's state.
OpcoesGravacao opcoesDaTela(const TFrmCdProduto& t)
{
    const auto& c = t.configuracao();
    OpcoesGravacao o;
    o.informarRemarcacao = c.informarRemarcacao;
    o.estoqueEditavel = c.estoqueEditavel();
    o.margemTeoricaVisivel = !t.EdtMargemT->isHidden();
    o.servico = t.Label13->text() == zv::cadprodutos::LegendaServico;
    o.campoSusVisivel = !t.edtSUS->isHidden();
    o.usuario = EstadoLogin().codigoUsuario();
    return o;
}

std::optional<int> codigoOuNulo(const QString& texto)
{
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// A number typed in an MVA edit; "0,00" when the edit is hidden or blank.
double mva(const QLineEdit* e) { return e->isHidden() ? 0 : zv::cadprodutos::numeroTela(e->text()); }

// The product row as the screen's controls hold it (the per-field rules of the record; the rules
// that depend on the settings are applied by the writes, the server's date by the save).
TRegistroProduto registroDaTela(const TFrmCdProduto& t)
{
    using namespace zv::cadprodutos;
    const auto n = [](const QLineEdit* e) { return numeroTela(e->text()); };
    const auto l = [](const QLabel* e) { return numeroTela(e->text()); };
    // An IPI code: null without a chosen item or with the blank one.
    const auto itemOuNulo = [](const QComboBox* c) -> std::optional<QString> {
        if (c->currentIndex() < 0)
            return std::nullopt;
        return textoOuNulo(c->currentText().trimmed());
    };
    TRegistroProduto r;
    r.cdProduto = t.EdtCodProd->text().trimmed().toInt();
    r.nmProduto = t.EdtDescricao->text();
    r.dsProdutoNota = t.EdtNotaFiscal->text();
    r.nrQtdreal = n(t.EdtQtdReal);
    r.nrQtdContab = n(t.EdtQtdContabil);
    r.nrQtdMinima = n(t.EdtQtdMinima);
    r.nrQtdMaxima = n(t.EdtQtdMaxima);
    r.vlPreco = n(t.EdtValor);
    r.vlPrecoNovo = n(t.edtValorNovo);
    r.vlAtacado = n(t.EdtVlatacado);
    r.vlAtacadoNovo = n(t.edtVlAtacadoNovo);
    r.dsUnidade = t.EdtUnd->currentText();
    r.cdGrupo = grupoDe(t.EdtCdGrupo->text());
    r.nrIpi = n(t.EdtIpi);
    r.nrIcms = n(t.EdtIcms);
    r.nrMargem = n(t.EdtMargem);
    r.nrMargemAtacado = n(t.EdtMargem_A);
    r.cdFabricante = t.EdtCodFabrica->text();
    r.dsCodTributacao = t.CbxTributacao->currentText();
    r.vlCompra = n(t.EdtValCompra);
    r.cdPessoa = codigoOuNulo(t.CbxCdFornecedor->text());
    r.dtCompra = t.DtCompra->date();
    r.dsPrateleira = t.EdtPrateleira->text();
    r.nrFrete = n(t.EdtFrete);
    r.nrPeso = n(t.EdtPeso);
    r.nrPesoBruto = n(t.EdtPesoBruto);
    r.dsEmbalagem = t.EdtEmbalagem->text();
    r.vlCustoMedio = n(t.EdtCustoMedio);
    r.dsAtivo = t.CkbAtivosD->isChecked();
    r.dsReferencia = t.EdtReferencia->text();
    r.nrReducao = n(t.EdtReducao);
    r.cdPessoa_1 = codigoOuNulo(t.EdtCdFabricante->text());
    r.nrOutrosImpostos = n(t.EdtOutrosImpostos);
    r.nrCustoFixo = n(t.EdtCustoFixo);
    r.cdCodigoDic = t.EdtCodigoDic->text();
    r.dsMercosul = t.EdtMercosul->text();
    r.cdClassificacaoFiscal = codigoOuNulo(t.edtcdclass->text());
    r.dsSituacaoTributaria = t.CbxST->currentText();
    r.nrIcmsSub = n(t.Edt_IcmsSub);
    r.dsEspecificacao = t.Memo1->toPlainText().left(800);
    r.cdSubGrupo = codigoOuNulo(t.EdtcdSubGrupo->text());
    r.nrMarkup_A = n(t.EdtMarkup_A);
    r.nrDiasValidade = inteiroOuZero(t.edtDiasValidade->text());
    r.PesoVariado = t.cbxPesoVariado->isChecked();
    r.nrMarkup_V = n(t.EdtMarkup);
    r.dtCadastro = zv::db::Relogio::dataExecucao();
    r.nrCustofinal_a = l(t.LblCustoFinal_A);
    r.nrCustofinal_v = l(t.LblCustoFinal);
    r.nrCustoAquisicao = l(t.LblAquisicao);
    r.Margteorica = n(t.EdtMargemT);
    r.MVAST = mva(t.EdtMVAST);
    r.MVASTRET = mva(t.EdtMVASTRET);
    r.cdGEAP = t.edtGeap->text();
    r.cdUnimed = t.edtUnimed->text();
    r.cdSaoLucas = t.edtSaoLucas->text();
    r.cdSus = t.edtSUS->text();
    r.cdSimpro = t.edtSimpro->text();
    r.cdANP = t.edtANP->text();
    r.cdAnvisa = t.EdtAnvisa->text();
    r.codigoRegistroMS = t.EdtCodigoMS->text();
    r.dsTIPO_ITEM = codigoTipoItem(t.CBxTpItem->currentIndex());
    r.dsIPPT = codigoIndicadorProducao(t.CBxIndicProducao->currentIndex());
    r.TP_PROD = codigoTipoMedicamento(t.CbxTpProduto->currentIndex());
    r.IND_MED = codigoReferenciaST(t.CbxReferenciaST->currentIndex());
    r.cdIPI = itemOuNulo(t.CbxTributacaoIPI);
    r.dsStIPI = itemOuNulo(t.CbxSitIPI);
    r.FlagMvast = t.CkbMVAST->isChecked();
    r.dsCFOPD = t.EdtCFOPD->text();
    r.dsCFOPF = t.EdtCFOPF->text();
    r.dsCFOPEntD = t.edtCFOPentradaD->text();
    r.dsCFOPEntF = t.edtCFOPentradaF->text();
    r.nrRedIcmsCompra = n(t.EdtRedIcmComp);
    r.DISTRED = !t.edtDistRed->isHidden() && !t.grpReducao->isHidden() ? n(t.edtDistRed) : 0;
    r.vlCustoAvulso = n(t.EdtVlCustoAvulso);
    r.dsOcultarLote = t.chkBxLotes->isChecked();
    r.dsICMSCombatePobreza = t.ckbFundoCombatePobreza->isChecked();
    r.impressoraComanda = codigoImpressoraComanda(t.RgImpressoraComanda->ItemIndex());
    r.cdNutricionalBalanca = textoOuNulo(t.edtCdNutricionalBalanca->text());
    r.codPedidoOnline = codigoOuNulo(t.EdtCodPedidoOnline->text());
    r.ExcluirProdutoFidelidade = t.CbxExcluirProdutoFidelidade->isChecked();
    r.nrQtdAtacarejo = n(t.EdtFatorAtacarejo);
    r.PrecoMaxConsumidor = n(t.edtPrecoMaxConsumidor);
    r.cEAN = t.EdtcEAN->text();
    r.AtivoApp = t.chkbxVenderApp->isChecked();
    r.dsCaminho = t.edtdsCaminho->text();
    return r;
}

QStringList celulasCodigos(const QTableWidget* grade)
{
    QStringList celulas;
    for (int c = 0; c < grade->columnCount(); ++c)
        celulas << (grade->item(0, c) ? grade->item(0, c)->text() : QString());
    return celulas;
}

QSqlDatabase conexaoMestre()
{
    if (!DModulo)
        throw zv::Erro(QStringLiteral("Conexão com o cadastro de produtos indisponível."));
    return DModulo->abreConexaoWEB();
}

// Everything the save writes, read from the pages once, before the transaction.
zv::cadprodutos::DadosGravacao dadosDaTela(const TFrmCdProduto& t, const std::optional<QList<int>>& filiais,
                                           const QString& acao, const QString& notaFiscalAnterior)
{
    zv::cadprodutos::DadosGravacao d;
    d.registro = registroDaTela(t);
    d.opcoes = opcoesDaTela(t);
    d.celulasCodigos = celulasCodigos(t.SgCodigos);
    d.promocaoVarejo = zv::cadprodutos::numeroTela(t.edtPromocaoVarejo->text());
    d.promocaoAtacado = zv::cadprodutos::numeroTela(t.edtPromocaoAtacado->text());
    d.codigoFci = t.edtCdControleFCI->text();
    d.filiais = filiais;
    d.nuvem = t.configuracao().nuvem;
    d.cnpjLoja = EstadoLogin().dsCGC;
    d.usuario = EstadoLogin().codigoUsuario();
    d.dsEvento = zv::cadprodutos::textoEventoProduto(acao);
    d.notaFiscalAnterior = notaFiscalAnterior;
    return d;
}

// Blank promotion prices read "0,00".
void zeraPromocoesVazias(const TFrmCdProduto& t)
{
    for (QLineEdit* e : {t.edtPromocaoVarejo, t.edtPromocaoAtacado})
        if (e->text().isEmpty())
            e->setText(QStringLiteral("0,00"));
}

} // namespace

void TFrmCdProduto::GravaProdutoNovo()
{
    const bool nuvem = m_config.nuvem;
    const QSqlDatabase principal = db();
    int codigo = 0;
    try {
        if (!m_config.informarRemarcacao) {
            edtValorNovo->setText(EdtValor->text());
            edtVlAtacadoNovo->setText(EdtVlatacado->text());
        }
        zeraPromocoesVazias(*this);
        zv::cadprodutos::DadosGravacao dados = dadosDaTela(*this, filiaisProduto, QStringLiteral("Cadastro"), {});
        codigo = zv::cadprodutos::gravaProdutoNovo(principal, conexaoMestre(), std::move(dados));
        EdtCodProd->setText(QString::number(codigo));
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.GravaProdutoNovo"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Inclusão cancelada\r") + zv::mensagemDe(e));
        BtnMdCancelarClick();
        return;
    }

    // The product is stored. What follows writes the store's database (the replication row, the
    // event log): a failure there is logged and reported, and the screen shows the saved product.
    salvouOProduto = true;
    QString falha;
    const auto depois = [&](const std::function<void()>& passo) {
        try {
            passo();
        } catch (const std::exception& e) {
            RegistraErro(QStringLiteral("TFrmCdProduto.GravaProdutoNovo"), zv::detalheDe(e));
            if (falha.isEmpty())
                falha = zv::mensagemDe(e);
        }
    };
    if (nuvem) {
        depois([&] {
            const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo, true);
            if (!p)
                throw zv::Erro(QStringLiteral("O produto %1 não foi encontrado para a replicação.").arg(codigo));
            TNEGProduto::inserirProdutoNuvem(*p, m_config.informarRemarcacao);
        });
    }
    depois([&] { dtInicioSessao = zv::db::Relogio::agoraServidor(principal); });
    depois([&] {
        const QString xml = zv::cadprodutos::snapshotXml(conexaoMestre(), codigo);
        GravaEvento(zv::cadprodutos::textoEventoProduto(QStringLiteral("Cadastro")), QString::number(codigo), QStringLiteral("1"), {}, {}, xml);
    });
    depois([&] { MontarProdutosFiliais(codigo); });

    if (!falha.isEmpty()) {
        zv::mensagens().erro(QStringLiteral("O produto %1 foi incluído, mas houve um erro ao concluir a gravação:\r").arg(codigo)
                             + falha);
        mostraProdutoGravado(codigo);
        return;
    }
    if (zv::mensagens().pergunta(QStringLiteral("Inclusão ok!\rDeseja cadastrar outro produto semelhante a este?"))) {
        if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados) {
            PgCtrolDadosProdutos->setCurrentIndex(Geral);
            EdtDescricao->selectAll();
        }
        for (QLineEdit* e : {EdtCodFabrica, EdtcEAN, EdtReferencia, EdtNotaFiscal})
            e->clear();
        // The additional codes are barcodes of the product saved: the similar one starts without them.
        LimpaCodigosAdicionais();
        EdtCodProd->setText(QString::number(zv::cadprodutos::codigoSeguinte(principal)));
        EdtDescricao->setFocus();
        return;
    }
    mostraProdutoGravado(codigo);
}

void TFrmCdProduto::mostraProdutoGravado(int codigo)
{
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    // The list goes to the new product, when its filter lists it, so that the screen's later
    // actions work on the product shown; otherwise the fields keep showing the product saved.
    bool listado = false;
    {
        QScopedValueRollback<bool> semRecarga(m_semRecarga, true);
        AtualizaQryConsulta();
        listado = LocalizaConsulta(QStringLiteral("Código"), codigo);
    }
    if (listado)
        CarregarCampos();
    BloqueiaCampos();
}

void TFrmCdProduto::guardaCopiaCarregada(bool releitura)
{
    // The branch button works while the product is only shown and sets the active box: that is a
    // choice of the user's, so the active flag a change begins with stays the one loaded.
    const QString ativo = QStringLiteral("dsAtivo");
    const QVariant ativoCarregado = releitura ? QVariant() : m_copia.linha.mostrado.value(ativo);
    if (releitura)
        m_copia = zv::cadprodutos::copiaDoProduto(db(), EdtCodProd->text().trimmed().toInt(), m_config.nuvem);
    zv::cadprodutos::mostraNaCopia(m_copia, registroDaTela(*this), opcoesDaTela(*this), celulasCodigos(SgCodigos),
                                   edtCdControleFCI->text());
    if (ativoCarregado.isValid())
        m_copia.linha.mostrado.insert(ativo, ativoCarregado);
}

void TFrmCdProduto::GravaProdutoAlterado()
{
    const QSqlDatabase conexao = db();
    // A code typed into an editable code field renames the row loaded into the screen.
    const int codigoAnterior = EdtCodProd->isReadOnly() ? EdtCodProd->text().trimmed().toInt()
                                                        : valorAtual(QStringLiteral("Código")).toInt();
    const int codigo = EdtCodProd->text().trimmed().toInt();
    bool alterado = false;
    bool vencida = false;
    try {
        if (edtcdclass->text().trimmed().isEmpty())
            EdtMercosul->clear();
        zeraPromocoesVazias(*this);
        // The new prices of the price-change record; the save reads the old ones under its lock.
        preencherProdutoAlterado();
        // The copy of another product (none loaded since) never stands for this one's.
        if (m_copia.cdProduto != codigoAnterior)
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado,
                                       zv::cadprodutos::nomeDoProduto(codigoAnterior, EdtDescricao->text()));
        zv::cadprodutos::gravaProdutoAlterado(conexao, dadosDaTela(*this, filiaisProduto, QStringLiteral("Alteração"),
                                                                   notaFiscalAnterior),
                                              codigoAnterior, m_copia, produtoAlterado());
        alterado = true;
    } catch (const zv::db::CopiaVencida& e) {
        // Another station changed or deleted the product since it was loaded: nothing was written;
        // the screen shows what is stored now.
        zv::mensagens().avisa(zv::mensagemDe(e));
        vencida = true;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCdProduto.GravaProdutoAlterado"), zv::detalheDe(e));
        zv::mensagens().erro(QStringLiteral("Produto não pode ser alterado!\r") + zv::mensagemDe(e));
        BtnMdCancelarClick();
    }
    if (alterado) {
        salvouOProduto = true;
        zv::mensagens().informa(QStringLiteral("Produto alterado com sucesso!"));
    }

    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
    bool listado = false;
    {
        QScopedValueRollback<bool> semRecarga(m_semRecarga, true);
        AtualizaQryConsulta();
        listado = LocalizaConsulta(QStringLiteral("Código"), alterado ? codigo : codigoAnterior);
    }
    // The product as stored now: the next change compares with this copy.
    if (listado)
        CarregarCampos();
    else if (vencida)
        m_copia = {};
    MontarProdutosFiliais(alterado ? codigo : codigoAnterior);
    if (alterado)
        MarcaPrecoAlterado();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    BloqueiaCampos();
    if (PgCtrolDadosProdutos->currentIndex() == Especificacao)
        BtnMdNovo->setEnabled(false);
}

void TFrmCdProduto::MontarProdutosFiliais(int cdProduto)
{
    // The list exists only while branch synchronisation is on.
    if (!EstadoLogin().SyncProdutoNuvem) {
        filiaisProduto.reset();
        return;
    }
    const QList<int> filiais = zv::cadprodutos::filiaisDoProduto(db(), cdProduto);
    filiaisProduto = filiais;
}
