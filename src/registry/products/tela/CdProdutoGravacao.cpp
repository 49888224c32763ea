// Saving a product: the writes of a new or changed product and the product's branch list.
//
// A new product is written in one transaction on the product-master connection (ConexaoWEB: the
// cloud catalogue, or a second connection to the store's database): the next code is taken inside
// it, under the lock that every product save takes, with the satellite rows and the FCI number.
// What belongs to the store's database (the cloud replication row, the event-log row) follows the
// commit; a failure there no longer cancels the saved product.
// A change is written in one transaction on the main connection, with its event-log row, the
// fiscal-description history, the FCI number, the replication row and the price-change record.
#include "products/tela/CdProduto.h"
#include "products/tela/FilialPropria.h"
#include "products/comum/NumeroTela.h"
#include "products/tela/RegistroProduto.h"

#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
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

const QString TravaCodigoProduto = QStringLiteral("Produto.cdProduto");
const QString MensagemFilialPropria = QStringLiteral(
    "Cadastre esta loja como uma filial usando o CNPJ da mesma ou desmarque a opção de replicação na núvem.");

// The options of a save from the store's settings and the screen's state.
OpcoesGravacao opcoesDaTela(const TFrmCdProduto& t)
{
    const auto& c = t.configuracao();
    OpcoesGravacao o;
    o.informarRemarcacao = c.informarRemarcacao;
    o.estoqueEditavel = c.Campo_10 == QLatin1String("S");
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
// that depend on the settings are applied by the writes).
TRegistroProduto registroDaTela(const TFrmCdProduto& t, const QDate& hojeServidor)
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
    r.dtAlteracao = hojeServidor;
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

// Refuses a barcode another product carries (registered meanwhile by another workstation).
void verificaCodigoBarras(const QSqlDatabase& db, const QString& codigoBarras, int cdProduto)
{
    if (codigoBarras.isEmpty())
        return;
    zv::db::Consulta q(db, QStringLiteral("SELECT nmProduto FROM Produto WHERE cdFabricante = :CDFABRICANTE "
                                          "AND cdProduto <> :CDPRODUTO ORDER BY cdProduto LIMIT 1"));
    q.executa({{"CDFABRICANTE", codigoBarras}, {"CDPRODUTO", cdProduto}});
    if (q.proxima())
        throw zv::Erro(QStringLiteral("Este código de barras já está cadastrado com o produto --> ") + q.valor(0).toString());
}

// The store's own branch (digits of the CNPJ on both sides).
std::optional<int> filialPropria() { return zv::cadprodutos::filialPropria(EstadoLogin().dsCGC); }

void insereFilial(zv::db::Transacao& t, int cdFilial, int cdProduto, double preco, double atacado)
{
    TDAOProduto::InsereNaFilial(t, cdFilial, cdProduto, zv::Currency::deDouble(preco), zv::Currency::deDouble(atacado), true);
}

// "Cadastro de produto (<date and time of the program file>) ".
QString textoEvento(const QString& acao)
{
    return acao + QStringLiteral(" de produto (")
        + DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) + QStringLiteral(") ");
}

QSqlDatabase conexaoMestre()
{
    if (!DModulo)
        throw zv::Erro(QStringLiteral("Conexão com o cadastro de produtos indisponível."));
    return DModulo->abreConexaoWEB();
}

} // namespace

void TFrmCdProduto::GravaProdutoNovo()
{
    const bool nuvem = m_config.nuvem;
    const QSqlDatabase principal = db();
    int codigo = 0;
    try {
        const QSqlDatabase mestre = conexaoMestre();
        zv::db::Transacao t(mestre);
        // The code shown since New was a proposal: the code written is the next free one of the
        // product master, read under the lock every product save takes.
        zv::db::travaAteOFim(mestre, TravaCodigoProduto);
        codigo = zv::cadprodutos::proximoCodigo(mestre);
        EdtCodProd->setText(QString::number(codigo));
        verificaCodigoBarras(mestre, EdtCodFabrica->text(), codigo);
        zv::cadprodutos::garanteUnidadeServico(mestre);
        if (!m_config.informarRemarcacao) {
            edtValorNovo->setText(EdtValor->text());
            edtVlAtacadoNovo->setText(EdtVlatacado->text());
        }
        const OpcoesGravacao opcoes = opcoesDaTela(*this);
        TRegistroProduto registro = registroDaTela(*this, zv::db::Relogio::agoraServidor(principal).date());
        registro.cdProduto = codigo;
        zv::cadprodutos::insere(mestre, registro, opcoes);
        zv::cadprodutos::gravaCodigosAdicionais(mestre, codigo, celulasCodigos(SgCodigos));
        if (nuvem && filiaisProduto) {
            const std::optional<int> propria = filialPropria();
            for (int filial : *filiaisProduto) {
                if (filial == propria && !CkbAtivosD->isChecked())
                    continue;
                insereFilial(t, filial, codigo, registro.vlPreco, registro.vlAtacado);
            }
        }
        for (QLineEdit* e : {edtPromocaoVarejo, edtPromocaoAtacado})
            if (e->text().isEmpty())
                e->setText(QStringLiteral("0,00"));
        zv::cadprodutos::inserePromocao(mestre, codigo, zv::cadprodutos::numeroTela(edtPromocaoVarejo->text()),
                                        zv::cadprodutos::numeroTela(edtPromocaoAtacado->text()));
        // The FCI number goes with the product, on the product master.
        SalvaFCI(edtCdControleFCI->text(), codigo, true);
        t.confirma();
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
        GravaEvento(textoEvento(QStringLiteral("Cadastro")), QString::number(codigo), QStringLiteral("1"), {}, {}, xml);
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
        zv::db::Consulta q(principal, QStringLiteral("SELECT MAX(cdProduto) FROM Produto"));
        q.executa();
        EdtCodProd->setText(QString::number((q.proxima() ? q.valor(0).toInt() : 0) + 1));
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

void TFrmCdProduto::GravaProdutoAlterado()
{
    const QSqlDatabase conexao = db();
    const bool nuvem = m_config.nuvem;
    // A code typed into an editable code field renames the row loaded into the screen.
    const int codigoAnterior = EdtCodProd->isReadOnly() ? EdtCodProd->text().trimmed().toInt()
                                                        : valorAtual(QStringLiteral("Código")).toInt();
    const int codigo = EdtCodProd->text().trimmed().toInt();
    bool alterado = false;
    try {
        zv::db::Transacao t(conexao);
        // Another workstation's save of a product waits until this change ends.
        zv::db::travaAteOFim(conexao, TravaCodigoProduto);
        // The old prices of the price-change record are the stored ones this update replaces.
        preencherProdutoAlterado();
        verificaCodigoBarras(conexao, EdtCodFabrica->text(), codigo);
        zv::cadprodutos::garanteUnidadeServico(conexao);
        if (edtcdclass->text().trimmed().isEmpty())
            EdtMercosul->clear();
        const OpcoesGravacao opcoes = opcoesDaTela(*this);
        const TRegistroProduto registro =
            zv::cadprodutos::normaliza(registroDaTela(*this, zv::db::Relogio::agoraServidor(conexao).date()), opcoes, false);
        if (!zv::cadprodutos::altera(conexao, registro, codigoAnterior, opcoes))
            throw zv::Erro(QStringLiteral("O produto %1 não está mais cadastrado.").arg(codigoAnterior));

        if (nuvem) {
            const QList<TPessoa> filiais = TNEGPEssoa::getPessoas({tpFilial});
            QList<int> codigos;
            for (const TPessoa& f : filiais)
                codigos << f.codigo();
            TDAOProduto::RemoveDasFiliais(t, codigo, codigos);
            const std::optional<int> propria = filialPropria();
            bool propriaNaLista = false;
            if (filiaisProduto) {
                for (int filial : *filiaisProduto) {
                    if (filial == propria) {
                        propriaNaLista = true;
                        if (!registro.dsAtivo)
                            continue;
                    }
                    insereFilial(t, filial, codigo, registro.vlPrecoNovo, registro.vlAtacadoNovo);
                }
            }
            if (!propriaNaLista && registro.dsAtivo) {
                if (!propria)
                    throw zv::Erro(MensagemFilialPropria);
                insereFilial(t, *propria, codigo, registro.vlPrecoNovo, registro.vlAtacadoNovo);
            }
        }

        zv::cadprodutos::gravaCodigosAdicionais(conexao, codigo, celulasCodigos(SgCodigos));
        for (QLineEdit* e : {edtPromocaoVarejo, edtPromocaoAtacado})
            if (e->text().isEmpty())
                e->setText(QStringLiteral("0,00"));
        GravaEvento(textoEvento(QStringLiteral("Alteração")), QString::number(codigo), QStringLiteral("1"), {}, {},
                    zv::cadprodutos::snapshotXml(conexao, codigo));
        if (EdtNotaFiscal->text().trimmed() != notaFiscalAnterior.trimmed())
            gravarAlteracaoDescricaoSped(codigo, notaFiscalAnterior);
        SalvaFCI(edtCdControleFCI->text(), codigo, false);
        if (nuvem) {
            const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo, false);
            if (!p)
                throw zv::Erro(QStringLiteral("O produto %1 não foi encontrado para a replicação.").arg(codigo));
            TNEGProduto::AlteraProdutoNuvem(*p, m_config.informarRemarcacao);
        }
        // The price-change record commits with the change, or not at all.
        produtoAlterado().Salvar();
        t.confirma();
        alterado = true;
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
    AtualizaQryConsulta();
    LocalizaConsulta(QStringLiteral("Código"), alterado ? codigo : codigoAnterior);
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
    QList<int> filiais;
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdFilial FROM iteFilialProduto WHERE cdProduto = :CDPRODUTO ORDER BY cdFilial"));
    q.executa({{"CDPRODUTO", cdProduto}});
    while (q.proxima())
        filiais << q.valor(0).toInt();
    filiaisProduto = filiais;
}
