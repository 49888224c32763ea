#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "frame/store/Remarcacao.h"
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
// read from the settings in force (ConfiguracaoLoja: no query per call; a saved change is seen at
// once). The report queries come back as ConsultaPreparada (statement plus bound values,
// the caller binds the rest) unless they are said to come back opened.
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

    // --- Look-up lists (an empty result is an empty list) ---
    static QList<TCodigoNome> getClientes(bool apenasAtivos);
    static QList<TCodigoNome> getFabricantes(bool apenasAtivos);
    static QList<TDadosFornecedor> getFornecedores(bool apenasAtivos, bool inserir_credores);
    static QList<TCodigoNome> getFuncionarios(bool apenasVendedores);
    static QList<TCodigoNome> getGrupos();
    // A negative group lists every subgroup.
    static QList<TCodigoNome> getSubgrupos(int codigoGrupo);
    static QStringList getPrateleiras();
    static QList<TCodigoNome> getProdutos(int codigoGrupo, int codigoSubGrupo, int codigoFornecedor,
                                          bool apenasProdutosAtivos, bool apenasProdutosComLotes);
    static QList<TCodigoNome> getProdutosPrevenda();
    static QList<TCodigoNome> getTransportadores();

    // --- Single-value look-ups ---
    static std::optional<TDadosFornecedor> getFornecedor(const QString& cod);
    static QString getNomePessoa(int codigo);
    static QString getSerPessoa(int cdPessoa);
    static bool existeOS(int codigoCliente);
    static bool getOsFechada(int numero);
    static QString getChaveAcessoNotaEntrada(const QString& lancto, int cdPessoa);
    static bool codigoMunicipioValido(const QString& codigoMunicipio);
    // True for a CFOP absent from its table or with a null flag.
    static bool getAlterarEstoque(const QString& CFOP);
    static bool isProdutoQueZeraIcmsCredito(const QString& codigoProduto);
    static int getMaxSequencialLivros();

    // --- Stock and sales analysis (statements for the report screens) ---
    static ConsultaPreparada getQueryComparativoVendaPeriodo(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                             bool apenasProdAtivos, const QDate& inicioPeriodo1,
                                                             const QDate& fimPeriodo1, const QDate& inicioPeriodo2,
                                                             const QDate& fimPeriodo2);
    static ConsultaPreparada getQueryMargemTeoricaMargemReal(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                             bool apenasProdAtivos, int codigoProduto,
                                                             int indiceDiferenca);
    static ConsultaPreparada getQueryComparativoEstoque(int Opcao, int codigoFornecedor, int codigoGrupo,
                                                        int codigoSubgrupo, int codigoFabricante);
    // The caller binds :data.
    static ConsultaPreparada getQueryPosicaoEstoque(int codigoFornecedor, int codigoGrupo, int codigoSubgrupo,
                                                    bool apenasProdAtivos, int codigoProduto, const QString& prateleira);
    // The caller binds :dataBase.
    static ConsultaPreparada getQueryMediaDeVendaMensalUltimos3Meses(int codigoFornecedor, int codigoGrupo,
                                                                     int codigoSubgrupo, bool apenasProdAtivos,
                                                                     int codigoProduto, double pecentSujCompra);
    static ConsultaPreparada getQueryGiroEstoque(int Agrupar, int giroMin, int giroIdeal, int giroMax, int codigoGrupo,
                                                 int codigoFabricante, int Filtro);
    // The caller binds :DATAINI and :DATAFIM.
    static ConsultaPreparada getQueryEstoquePeriodo(int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                                    int codigoSubGrupo, const QString& tipoDoItem,
                                                    const QString& AgruparPor, const QString& empresa, bool inativos,
                                                    bool semEstoque, int ValorBase, int tpQtd);
    // The caller binds :dtInicial and :dtFinal when filtering by expiry date.
    static ConsultaPreparada getRelatorioLotesValidades(int codigoProduto, int codigoFabricante, int codigoGrupo,
                                                        bool filtarPorDataValidade);

    // --- Fiscal, receipt conference and distributors ---
    // The caller binds :DTINI and :DTFIM (entry dates, types 0 and 1) or :DTINI_1 and :DTFIM_1
    // (issue dates, types 2 to 4).
    static ConsultaPreparada getQueryRelatorioICMSDetalhado(int tipo, const QString& CFOP, const QDate& dtIni,
                                                            const QDate& dtFim);
    static ConsultaPreparada getQueryConferencia(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
    // Opened: every sale from the first to the last day of the period.
    static std::unique_ptr<zv::db::Consulta> getQueryRelatorioVendasDeDistribuidor(int codigoFornecedor,
                                                                                  int codigoFabricante,
                                                                                  const QDate& inicioPeriodo,
                                                                                  const QDate& fimPeriodo);

    // --- Price re-markings ---
    static TRemarcacao getRemarcacao(int codigo);
    static QList<TRemarcacao> getRemarcacoes(const QDateTime& dataInicio, const QDateTime& dataFim,
                                                  int codigoFornecedor, int codigoFabricante, int codigoGrupo,
                                             const QString& prateleira, int cdRemarcacao);
    // `Remarcacao` and `Itens`: comma-separated codes (zv::Erro when empty or not a list of codes).
    static ConsultaPreparada getQueryRemarcacaoPrecos(const QString& Remarcacao, const QString& Itens);
    // Opened.
    static std::unique_ptr<zv::db::Consulta> getQueryProdutosARemarcar(int codigoGrupo, int codigoFabricante,
                                                                      int codigoFornecedor, const QString& lancamento,
                                                                      const QString& prateleira);

    // --- Event log, server clock and small operations ---
    // One LogEventos row with the server's date and time, the event text cut to 50 characters,
    // inside whatever transaction the caller has open on the main connection.
    static void SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                                zv::Currency vlvalor, int cdUsuario, const QString& cdOpcao);
    static QString vdata_banco();      // "dd/MM/yyyy"
    static QString vHora_banco();      // "hh:mm:ss"
    static QString vData_Hora_banco(); // "dd/MM/yyyy hh:mm:ss"
    // Takes the items of a goods receipt back from the arrived quantities of its purchase order and
    // reopens the order (in the caller's transaction, or one of its own).
    static void EstornaQtdChegouPedidoCompra(const QString& dsLancamento);
    static bool isNumeroPedidoUtilizado(const QString& lancto);

protected:
    static QSqlDatabase conexao();
};
