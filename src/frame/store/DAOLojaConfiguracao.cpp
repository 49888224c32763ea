// Store settings: read from the settings in force (ConfiguracaoLoja: its change stamp at each call).
#include "frame/store/DAOLoja.h"
#include "frame/util/FuncoesTexto.h"

#include "frame/data/Conexoes.h"
#include "frame/session/SegredosConfiguracao.h"
#include "frame/session/Configuracao.h"
#include "platform/db/Consulta.h"

#include <QSqlRecord>

QSqlDatabase TDAOLoja::conexao() { return ConexaoAtual(); }

namespace {

namespace nome = zv::configuracao::nome;

// Answers the settings in force as a shared, read-only object that the pointer keeps alive while
// it is used. They are asked for anew at each call, so two reads in a row may see different
// settings if a change is saved in between; values that must agree should come from one
// primeiraLinha() call.
std::shared_ptr<const TConfiguracao> config() { return ConfiguracaoLoja().atual(); }

// The row with the given columns (fixed names written here, never input).
QSqlRecord primeiraLinha(const char* colunas) { return config()->colunas(QString::fromLatin1(colunas)); }
// The raw value, for getters that must tell a null or a failed conversion apart from false, 0 or
// an empty text.
QVariant coluna(const char* nome) { return config()->valor(QString::fromLatin1(nome)); }

bool lerLogico(const char* nome) { return config()->ligado(QString::fromLatin1(nome)); }
// Nothing is trimmed or upper-cased here: against "S", a text of "s" or "S " answers false.
bool letra(const char* nome, const char* esperada) { return config()->texto(QString::fromLatin1(nome)) == QLatin1String(esperada); }
QString lerTexto(const char* nome) { return config()->texto(QString::fromLatin1(nome)); }
int lerInteiro(const char* nome) { return config()->inteiro(QString::fromLatin1(nome)); }
// A number of decimals: NULL (never set) is the usual one.
int lerCasas(const char* nome, int padrao) { return config()->casas(QString::fromLatin1(nome), padrao); }
double lerReal(const char* nome) { return config()->real(QString::fromLatin1(nome)); }
zv::Currency lerMoeda(const char* nome) { return config()->moeda(QString::fromLatin1(nome)); }

} // namespace

// The literal is the column name and often differs from the method's name, as with
// getConfiguracaoExibirComanda(), which reads UsaComanda. Search for the column, not the method,
// when a setting changes.
bool TDAOLoja::getBloquearVendaAbaixoDoCustoFinal() { return lerLogico("BloquearVendaAbaixoDoCustoFinal"); }
bool TDAOLoja::getConfiguracaoBloquearDescontoAtacado() { return lerLogico("bloquearDescontoAtacado"); }
bool TDAOLoja::getConfiguracaoBloqueiaPrevenda() { return lerLogico("bloqueiaPrevenda"); }
bool TDAOLoja::getConfiguracaoCobrarServico() { return lerLogico("cobrarServico"); }
bool TDAOLoja::getConfiguracaodanfeDuasLinhas() { return lerLogico("danfeDuasLinhas"); }
bool TDAOLoja::getConfiguracaoDescontoAutomaticoPorCliente() { return lerLogico("descontoCliente"); }
bool TDAOLoja::getConfiguracaoExibirComanda() { return lerLogico("UsaComanda"); }
bool TDAOLoja::getConfiguracaoExibirPrecoTotalComandaCozinha() { return lerLogico("ExibirPrecoTotalComandaCozinha"); }
// Reads the same column as getUsarLoteConfiguracao(), so the two getters must keep giving one
// answer.
bool TDAOLoja::getConfiguracaoHabilitarLoteValidade() { return lerLogico("habilitaLoteValidade"); }
bool TDAOLoja::getUsarLoteConfiguracao() { return lerLogico("habilitaLoteValidade"); }
bool TDAOLoja::getConfiguracaoInserirMesmoProdutoPrevenda() { return lerLogico("InserirMesmoProdutoPrevenda"); }
bool TDAOLoja::getConfiguracaoIsLivraria() { return lerLogico("livraria"); }
bool TDAOLoja::getConfiguracaoLimitarDescontoFornecedor() { return lerLogico("LimitarDescontoFornecedor"); }
bool TDAOLoja::getConfiguracaoPerguntarSeEntregaBalcao() { return lerLogico("PerguntarSeEntregaBalcao"); }
bool TDAOLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda() { return lerLogico("testFinanConfPrevenda"); }
bool TDAOLoja::getConfiguracaoUsaOutroEnderecoEntrega() { return lerLogico("UsaOutroEnderecoEntrega"); }
bool TDAOLoja::getConfiguracaoUsaVornDelivery() { return lerLogico("UsaVornDelivery"); }
bool TDAOLoja::getExibirQuantidadesReservadasPreVenda() { return lerLogico("ExibirQuantidadesReservadasPreVenda"); }
bool TDAOLoja::getInformarRemarcacaoConfiguracao() { return lerLogico("informarRemarcacao"); }
bool TDAOLoja::getValidarEstoqueZeradoOS() { return lerLogico("ValidarEstoqueZeradoOS"); }
bool TDAOLoja::CortarPapel40ColunasPreVenda() { return lerLogico("CortarPapel40ColunasPreVenda"); }
bool TDAOLoja::ImprimirComprovantePreVendaDetalhado() { return lerLogico("ImprimirComprovanteDetalhado"); }
bool TDAOLoja::RemarcarPrecosAutomaticamente() { return lerLogico("RemarcarPrecosAutomaticamente"); }

// These settings are texts, so lerLogico() is not used: each getter names the text that means
// true, and that text is not the same for all of them.
bool TDAOLoja::getConfiguracaoAlterarClienteNaPrevenda() { return letra(nome::AlteraClientePrevenda, "S"); }
bool TDAOLoja::getConfiguracaoDestacarItensOcupadosPreVenda() { return letra("pv_destaque", "S"); }
bool TDAOLoja::getConfiguracaoSelecionarCFOPPrevenda() { return letra(nome::SelecionaCfopPrevenda, "S"); }
bool TDAOLoja::getConfiguracaoTestarFinanceiroNaPrevenda() { return letra(nome::TestaFinanceiroPrevenda, "1"); }
bool TDAOLoja::getConfiguracaoTestarSeClienteEmDia() { return letra(nome::BloqueiaAtraso, "S"); }
bool TDAOLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido() { return letra(nome::BloqueiaChequeDevolvido, "S"); }
bool TDAOLoja::getConfiguracaoVenderComEstoqueNegativo() { return letra("dsBloqEstqNegativo", "S"); }
bool TDAOLoja::getdsOcultaReferenciaConfiguracao() { return letra("dsOcultaReferencia", "S"); }
bool TDAOLoja::SelecionarFormaPagamentoPrevenda() { return letra(nome::SelecionaFormaPagamentoPrevenda, "S"); }

QString TDAOLoja::getCongiguracaoCNPJ() { return lerTexto("dsCGC"); }
QString TDAOLoja::getConfiguracaoIE() { return lerTexto("dsInscricao"); }
QString TDAOLoja::getConfiguracaoIM() { return lerTexto("IEMUNICIPAL"); }
QString TDAOLoja::getConfiguracaoEnderecoEmail() { return lerTexto("dsEmail"); }
QString TDAOLoja::getEnviaEmailConfiguracao() { return lerTexto("dsEnviaEmail"); }
QString TDAOLoja::getSenhaEmailConfiguracao()
{
    // The column's name goes to decifra() together with its text, as configuracaoRede() does for
    // dsSenhaFTPImagens; keep the two names in this line the same.
    return zv::segredos::decifra(lerTexto("dsSenhaEmail"), QStringLiteral("dsSenhaEmail"));
}
QString TDAOLoja::getConfiguracaoObsServicoOs() { return lerTexto("obsServicoOs"); }
QString TDAOLoja::getConfiguracaoOtimizaBusca() { return lerTexto(nome::PesquisaOtimizada); }
// Reads the same column as getConfiguracaotipoAtividade(); both names answer one setting.
QString TDAOLoja::getConfiguracaoRamoAtividade() { return lerTexto(nome::RamoAtividade); }
QString TDAOLoja::getConfiguracaotipoAtividade() { return lerTexto(nome::RamoAtividade); }
QString TDAOLoja::getConfiguracaoRegimeTributario() { return lerTexto("tpEmpresa"); }
QString TDAOLoja::getConfiguracaotipoCampoDanf() { return lerTexto("tipoCampoDanf"); }
QString TDAOLoja::getDsPrazoOrcamentoConfiguracao() { return lerTexto("dsPrazoOrcamento"); }
QString TDAOLoja::getEnderecoEmpresaConfiguracao() { return lerTexto("dsEndereco"); }
QString TDAOLoja::getMensagemPromocionalConfiguracao() { return lerTexto("dsObsPrevenda"); }
QString TDAOLoja::getRazaoSocialConfiguracao() { return lerTexto("dsRazaoSocial"); }
QString TDAOLoja::getUF() { return lerTexto("dsUF"); }
QString TDAOLoja::getFlagEmpresaConfiguracao() { return lerTexto(nome::FlagEmpresa); }
// Upper-cased at the read, while getRazaoSocialConfiguracao() answers its text without a change of
// case.
QString TDAOLoja::getNomeEmpresaConfiguracao() { return lerTexto("nmEmpresa").toUpper(); }

// The answer has five fields and four bars, in the order of the column list, so a reader can split
// it by position. An empty field keeps its place: number 10, district Centro, city Recife, state
// PE and an empty phone give "10|Centro|Recife|PE|". Without a configuration row the answer is
// "||||".
QString TDAOLoja::getComplementoEnderecoEmpresaConfiguracao()
{
    const QSqlRecord r = primeiraLinha("dsNumero, dsBairro, dsCidade, dsUf, dsTelefone");
    QStringList partes;
    // The bound is the number of columns asked for above, so adding a column means changing both.
    for (int i = 0; i < 5; ++i)
        partes << (r.isEmpty() ? QString() : texto(r.value(i)));
    return partes.join(QLatin1Char('|'));
}

int TDAOLoja::getConfiguracaoAmbienteNFe() { return lerInteiro(nome::AmbienteNFe); }
// A null answers CasasPrecoPadrao instead of the 0 of the plain integer settings.
// getConfiguracaoVCasasPreco() reads the same column with the same default, so the two must change
// together.
int TDAOLoja::getConfiguracaoCasasDecimaisPreco() { return lerCasas("CasasPreco", CasasPrecoPadrao); }
int TDAOLoja::getConfiguracaoVCasasPreco() { return lerCasas("CasasPreco", CasasPrecoPadrao); }
int TDAOLoja::getConfiguracaoCasasDecimaisQuantidade() { return lerCasas("CasasQtd", CasasQtdPadrao); }
int TDAOLoja::getConfiguracaoCdServico() { return lerInteiro("cdServico"); }
int TDAOLoja::getConfiguracaoNrGarantiaPecas() { return lerInteiro("nrGarantiaPecas"); }
int TDAOLoja::getConfiguracaoNrGarantiaServicos() { return lerInteiro("nrGarantiaServicos"); }
int TDAOLoja::getConfiguracaoNrRetornoLigacao() { return lerInteiro("nrRetornoLigacao"); }
int TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda() { return lerInteiro("ordemImpressaoPreVenda"); }
int TDAOLoja::getConfiguracaoQuantidadeDiasParaCobranca() { return lerInteiro(nome::DiasAtraso); }

double TDAOLoja::getConfiguracaoAliqCreditoSimples() { return lerReal("BsCalcICMSSubst"); }
double TDAOLoja::getConfiguracaoAliqIcmsSimples() { return lerReal("aliqIcmsSimples"); }
double TDAOLoja::getConfiguracaoAliquotaIcmsSimples() { return lerReal("aliqIcmsSimples"); }
double TDAOLoja::getConfiguracaoCustoFixo() { return lerReal("NrCustoFixo"); }
double TDAOLoja::getConfiguracaoImpostosFederais() { return lerReal("NrOutrosImpostos"); }
zv::Currency TDAOLoja::getConfiguracaoNrLimiteCredito() { return lerMoeda("NrLimiteCredito"); }
double TDAOLoja::getVersaoBanco() { return lerReal("nrVersaoBanco"); }

double TDAOLoja::getConfiguracaoDescontoMaximoPermitido()
{
    // A number column: the settings screen converts what it shows ("12,50") before saving.
    // (valor do banco) The engine's own number, never a typed text: a locale text, which only
    // SQLite can hold in the column, is not interpreted.
    bool ok = false;
    const double v = coluna("dsPorcDesconto").toDouble(&ok);
    return ok ? v : 0.0;
}

// perguntar is written on each call, so its earlier value does not matter. The caller must look at
// it before the result, since false is returned both for a stored false and for a setting that was
// never made.
bool TDAOLoja::getImprimirRequisicao40ColunasConfiguracao(bool& perguntar)
{
    const QVariant v = coluna("imprimirRequisicao40Colunas");
    perguntar = v.isNull();
    return perguntar ? false : config()->ligado(QStringLiteral("imprimirRequisicao40Colunas"));
}

// The fields come from one row by their position in the column list, so the list and the indexes 0
// to 7 must change together. The texts are upper-cased, except the postal code and the number.
TDadosEndereco TDAOLoja::getConfiguracaoEndereco()
{
    TDadosEndereco e;
    const QSqlRecord r =
        primeiraLinha("dsLogradouro, dsComplemto, dsCEP, dsBairro, dsCidade, dsUF, Codigo_Municipio, dsNumero");
    // Without a row the address keeps the values of a new TDadosEndereco; the -1 below is not
    // assigned in that case.
    if (r.isEmpty())
        return e;
    e.nmLogradouro = texto(r.value(0)).toUpper();
    e.dsComplemento = texto(r.value(1)).toUpper();
    e.dsCep = texto(r.value(2));
    e.dsBairro = texto(r.value(3)).toUpper();
    e.dsCidade = texto(r.value(4)).toUpper();
    e.dsUF = texto(r.value(5)).toUpper();
    bool ok = false;
    // Read as text, trimmed and then converted: " 1234 " gives 1234, while an empty or non-numeric
    // text gives -1, which keeps a missing code apart from a stored 0.
    const int municipio = texto(r.value(6)).trimmed().toInt(&ok);
    e.cdMunicipio = ok ? municipio : -1;
    // Both fields carry the municipality code, as the column list has no separate city code.
    e.cdCidade = e.cdMunicipio;
    e.nrNumero = texto(r.value(7));
    return e;
}
