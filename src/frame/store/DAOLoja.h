#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>

// Data access of the store settings: every statement runs on the main connection. Settings are
// read from the settings in force (ConfiguracaoLoja: one small stamp read per call; a change saved at any
// station is seen by the next call). The look-ups and report queries over the domain's tables are TDAOLojaConsultas
// (domain/loja).
class TDAOLoja {
public:
    // --- Settings: flags stored as Booleans (null reads false) ---
    static bool getBloquearVendaAbaixoDoCustoFinal();
    static bool getConfiguracaoBloquearDescontoAtacado();
    static bool getConfiguracaoBloqueiaPrevenda();
    static bool getConfiguracaoCobrarServico();
    static bool getConfiguracaodanfeDuasLinhas();
    static bool getConfiguracaoDescontoAutomaticoPorCliente();
    static bool getConfiguracaoExibirComanda();
    static bool getConfiguracaoExibirPrecoTotalComandaCozinha();
    static bool getConfiguracaoHabilitarLoteValidade();
    static bool getUsarLoteConfiguracao();
    static bool getConfiguracaoInserirMesmoProdutoPrevenda();
    static bool getConfiguracaoIsLivraria();
    static bool getConfiguracaoLimitarDescontoFornecedor();
    static bool getConfiguracaoPerguntarSeEntregaBalcao();
    static bool getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda();
    static bool getConfiguracaoUsaOutroEnderecoEntrega();
    static bool getConfiguracaoUsaVornDelivery();
    static bool getExibirQuantidadesReservadasPreVenda();
    static bool getInformarRemarcacaoConfiguracao();
    static bool getValidarEstoqueZeradoOS();
    static bool CortarPapel40ColunasPreVenda();
    static bool ImprimirComprovantePreVendaDetalhado();
    static bool RemarcarPrecosAutomaticamente();

    // --- Settings: text flags, true only on an exact (case-sensitive) match ---
    static bool getConfiguracaoAlterarClienteNaPrevenda();
    static bool getConfiguracaoDestacarItensOcupadosPreVenda();
    static bool getConfiguracaoSelecionarCFOPPrevenda();
    static bool getConfiguracaoTestarFinanceiroNaPrevenda(); // "1", not "S"
    static bool getConfiguracaoTestarSeClienteEmDia();
    static bool getConfiguracaoTestarSeClientePossuiChequeDevolvido();
    static bool getConfiguracaoVenderComEstoqueNegativo();
    static bool getdsOcultaReferenciaConfiguracao();
    static bool SelecionarFormaPagamentoPrevenda();

    // --- Settings: texts (null reads empty) ---
    static QString getCongiguracaoCNPJ();
    static QString getConfiguracaoIE();
    static QString getConfiguracaoIM();
    static QString getConfiguracaoEnderecoEmail();
    static QString getEnviaEmailConfiguracao();
    static QString getSenhaEmailConfiguracao();
    static QString getConfiguracaoObsServicoOs();
    static QString getConfiguracaoOtimizaBusca();
    static QString getConfiguracaoRamoAtividade();
    static QString getConfiguracaotipoAtividade();
    static QString getConfiguracaoRegimeTributario();
    static QString getConfiguracaotipoCampoDanf();
    static QString getDsPrazoOrcamentoConfiguracao();
    static QString getEnderecoEmpresaConfiguracao();
    static QString getMensagemPromocionalConfiguracao();
    static QString getRazaoSocialConfiguracao();
    static QString getUF();
    static QString getFlagEmpresaConfiguracao();
    static QString getNomeEmpresaConfiguracao(); // upper case
    // Number, district, city, state and phone joined by "|".
    static QString getComplementoEnderecoEmpresaConfiguracao();

    // --- Settings: integers (null reads 0) ---
    static int getConfiguracaoAmbienteNFe();
    static int getConfiguracaoCasasDecimaisPreco();
    static int getConfiguracaoVCasasPreco();
    static int getConfiguracaoCasasDecimaisQuantidade();
    static int getConfiguracaoCdServico();
    static int getConfiguracaoNrGarantiaPecas();
    static int getConfiguracaoNrGarantiaServicos();
    static int getConfiguracaoNrRetornoLigacao();
    static int getConfiguracaoOrdemImpressaoPreVenda();
    static int getConfiguracaoQuantidadeDiasParaCobranca();

    // --- Settings: numbers (null reads 0) ---
    // Rates and percentages are doubles, the credit limit is money (see "Decimal types" in docs/design.md).
    static double getConfiguracaoAliqCreditoSimples();
    static double getConfiguracaoAliqIcmsSimples();
    static double getConfiguracaoAliquotaIcmsSimples(); // the same rate
    static double getConfiguracaoCustoFixo();
    static double getConfiguracaoImpostosFederais();
    // The maximum discount percentage; a stored value that is not a number reads 0.
    static double getConfiguracaoDescontoMaximoPermitido();
    static zv::Currency getConfiguracaoNrLimiteCredito();
    static double getVersaoBanco();

    // Null: `perguntar` true and false answered (the caller asks the user); otherwise `perguntar`
    // false and the stored flag.
    static bool getImprimirRequisicao40ColunasConfiguracao(bool& perguntar);
    // The company address; empty when there is no configuration row.
    static TDadosEndereco getConfiguracaoEndereco();

    // --- Event log, server clock and small operations ---
    // One LogEventos row with the server's date and time, the event text cut to 50 characters,
    // inside whatever transaction the caller has open on the main connection.
    static void SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                                zv::Currency vlvalor, int cdUsuario, const QString& cdOpcao);
    static QString vdata_banco();      // "dd/MM/yyyy"
    static QString vHora_banco();      // "hh:mm:ss"
    static QString vData_Hora_banco(); // "dd/MM/yyyy hh:mm:ss"

protected:
    static QSqlDatabase conexao();
};
