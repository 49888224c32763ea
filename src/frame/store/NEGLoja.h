#pragma once
#include "frame/store/DAOLoja.h"

#include <QSqlQuery>
#include <QStringList>
#include <functional>

// The store-settings facade that screens and domain classes call. It answers what TDAOLoja reads
// (forwarded unchanged unless a comment says otherwise) and adds the operations that need no SQL
// of their own: the label flag of Quillon.ini, searches in lists already read, the spreadsheet
// export, the wait form and small text helpers.
class TNEGLoja : private TDAOLoja {
public:
    using TDAOLoja::CortarPapel40ColunasPreVenda;
    using TDAOLoja::getBloquearVendaAbaixoDoCustoFinal;
    using TDAOLoja::getConfiguracaoBloquearDescontoAtacado;
    using TDAOLoja::getConfiguracaoBloqueiaPrevenda;
    using TDAOLoja::getConfiguracaoCobrarServico;
    using TDAOLoja::getConfiguracaodanfeDuasLinhas;
    using TDAOLoja::getConfiguracaoDescontoAutomaticoPorCliente;
    using TDAOLoja::getConfiguracaoExibirComanda;
    using TDAOLoja::getConfiguracaoExibirPrecoTotalComandaCozinha;
    using TDAOLoja::getConfiguracaoHabilitarLoteValidade;
    using TDAOLoja::getConfiguracaoInserirMesmoProdutoPrevenda;
    using TDAOLoja::getConfiguracaoIsLivraria;
    using TDAOLoja::getConfiguracaoLimitarDescontoFornecedor;
    using TDAOLoja::getConfiguracaoPerguntarSeEntregaBalcao;
    using TDAOLoja::getConfiguracaoTestarFinanceiroNaConfirmacaoPrevenda;
    using TDAOLoja::getConfiguracaoUsaOutroEnderecoEntrega;
    using TDAOLoja::getConfiguracaoUsaVornDelivery;
    using TDAOLoja::getExibirQuantidadesReservadasPreVenda;
    using TDAOLoja::getInformarRemarcacaoConfiguracao;
    using TDAOLoja::getUsarLoteConfiguracao;
    using TDAOLoja::getValidarEstoqueZeradoOS;
    using TDAOLoja::ImprimirComprovantePreVendaDetalhado;
    using TDAOLoja::RemarcarPrecosAutomaticamente;

    using TDAOLoja::getConfiguracaoAlterarClienteNaPrevenda;
    using TDAOLoja::getConfiguracaoDestacarItensOcupadosPreVenda;
    using TDAOLoja::getConfiguracaoSelecionarCFOPPrevenda;
    using TDAOLoja::getConfiguracaoTestarFinanceiroNaPrevenda;
    using TDAOLoja::getConfiguracaoTestarSeClienteEmDia;
    using TDAOLoja::getConfiguracaoTestarSeClientePossuiChequeDevolvido;
    using TDAOLoja::getConfiguracaoVenderComEstoqueNegativo;
    using TDAOLoja::getdsOcultaReferenciaConfiguracao;
    using TDAOLoja::SelecionarFormaPagamentoPrevenda;

    using TDAOLoja::getComplementoEnderecoEmpresaConfiguracao;
    using TDAOLoja::getCongiguracaoCNPJ;
    using TDAOLoja::getConfiguracaoEnderecoEmail;
    using TDAOLoja::getConfiguracaoIE;
    using TDAOLoja::getConfiguracaoIM;
    using TDAOLoja::getConfiguracaoObsServicoOs;
    using TDAOLoja::getConfiguracaoOtimizaBusca;
    using TDAOLoja::getConfiguracaoRamoAtividade;
    using TDAOLoja::getConfiguracaoRegimeTributario;
    using TDAOLoja::getConfiguracaotipoAtividade;
    using TDAOLoja::getConfiguracaotipoCampoDanf;
    using TDAOLoja::getDsPrazoOrcamentoConfiguracao;
    using TDAOLoja::getEnderecoEmpresaConfiguracao;
    using TDAOLoja::getEnviaEmailConfiguracao;
    using TDAOLoja::getMensagemPromocionalConfiguracao;
    using TDAOLoja::getRazaoSocialConfiguracao;
    using TDAOLoja::getSenhaEmailConfiguracao;
    using TDAOLoja::getUF;
    // Upper-cased again here.
    static QString getFlagEmpresaConfiguracao() { return TDAOLoja::getFlagEmpresaConfiguracao().toUpper(); }
    static QString getNomeEmpresaConfiguracao() { return TDAOLoja::getNomeEmpresaConfiguracao().toUpper(); }

    using TDAOLoja::getConfiguracaoAmbienteNFe;
    using TDAOLoja::getConfiguracaoCasasDecimaisPreco;
    using TDAOLoja::getConfiguracaoCasasDecimaisQuantidade;
    using TDAOLoja::getConfiguracaoCdServico;
    using TDAOLoja::getConfiguracaoNrGarantiaPecas;
    using TDAOLoja::getConfiguracaoNrGarantiaServicos;
    using TDAOLoja::getConfiguracaoOrdemImpressaoPreVenda;
    using TDAOLoja::getConfiguracaoVCasasPreco;
    static int getConfiguracaonrRetornoLigacao() { return TDAOLoja::getConfiguracaoNrRetornoLigacao(); }
    static int getConfiguracaoQuantideDiasParaCobranca() { return TDAOLoja::getConfiguracaoQuantidadeDiasParaCobranca(); }

    using TDAOLoja::getConfiguracaoAliqCreditoSimples;
    using TDAOLoja::getConfiguracaoAliqIcmsSimples;
    using TDAOLoja::getConfiguracaoCustoFixo;
    using TDAOLoja::getConfiguracaoDescontoMaximoPermitido;
    using TDAOLoja::getConfiguracaoImpostosFederais;
    using TDAOLoja::getConfiguracaoNrLimiteCredito;
    using TDAOLoja::getVersaoBanco;

    using TDAOLoja::getConfiguracaoEndereco;
    using TDAOLoja::getImprimirRequisicao40ColunasConfiguracao;
    // Key Flag of section ETIQUETA of the program folder's Quillon.ini (empty by default).
    static QString getConfiguracaoFlagEtiqueta();

    // --- Searches in lists already read (the look-ups themselves are TNEGLojaConsultas) ---
    // Searches in lists already read: the first entry whose code equals `cod` as an integer.
    // A `cod` that is not an integer raises zv::Erro as soon as the list has an entry.
    static std::optional<TDadosFornecedor> getFornecedor(const QList<TDadosFornecedor>& listaFornecedores,
                                                         const QString& cod);
    static std::optional<TCodigoNome> getProduto(const QList<TCodigoNome>& listaProdutos, const QString& cod);
    // 0-based position, -1 when absent.
    static int getIndiceListaProdutos(const QList<TCodigoNome>& listaProdutos, const QString& cod);

    // --- Event log, clock and small operations ---
    using TDAOLoja::SalvaLogEventos;
    using TDAOLoja::vData_Hora_banco;
    using TDAOLoja::vdata_banco;
    using TDAOLoja::vHora_banco;

    // Copies the rows of an open query into a new workbook and opens it for the user: optionally
    // the company header (name, CNPJ and I.E., address, filters) and the column names, then one
    // row per record with decimal columns as "0,00", real ones as "0,000", integers as "0" and
    // everything else as text. The workbook is written to the temporary folder.
    static void ExportarQueryParaExcel(QSqlQuery& Qry, bool exibirNomeDosCampos, const QString& tituloDaPlanilhaGerada,
                                       bool exibirCabecalhoDadosDaEmpresa, const QString& filtros);
    static void ExportarQueryParaExcel(zv::db::Consulta& Qry, bool exibirNomeDosCampos,
                                       const QString& tituloDaPlanilhaGerada, bool exibirCabecalhoDadosDaEmpresa,
                                       const QString& filtros);
    // The same into a given file, without opening it.
    static void ExportarQueryParaArquivo(QSqlQuery& Qry, const QString& arquivo, bool exibirNomeDosCampos,
                                         const QString& tituloDaPlanilhaGerada, bool exibirCabecalhoDadosDaEmpresa,
                                         const QString& filtros);
    // What opens a written workbook (the desktop's program for .xlsx files; an empty function
    // restores it); tests replace it.
    static void defineAbridorPlanilha(std::function<void(const QString&)> abridor);
    // Opens a written workbook with that program.
    static void AbrirPlanilha(const QString& arquivo);

    // ICMS withheld earlier by substitution: the code without its origin digit is 60 or 500.
    static bool isCstRetencaoIcms(const QString& cstIcms);
    static void criarFormAguarde();
    static void destruirFormAguarde();
    // The `coluna`-th field (from 1) of `texto`, trimmed; empty beyond the last field, for a column
    // below 1 or a delimiter longer than one character.
    static QString copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna);
    // `texto` trimmed and centred between equal runs of blanks (half the width less half the text).
    static QString Centralizar(const QString& texto, int largura);
    // Pieces of `tamanhoLinha` characters, the last one shorter; zv::Erro for a width of 0.
    static QStringList converterStringToList(const QString& texto, int tamanhoLinha);
    // "0.00" by default; "0.0" … "0.000000000" for 1 and 3 to 10 decimals (nine at most).
    static QString displayFormat(int qtdCadasDecimais);
};
