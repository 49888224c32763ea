#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/NEGLoja.h"
#include "frame/store/RegistrosLoja.h"
#include "frame/store/Remarcacao.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The store's look-ups and report queries over the domain's tables (persons, products, launches,
// purchase orders, re-markings): every statement runs on the calling thread's connection
// (ConexaoAtual). The report queries come back as ConsultaPreparada (statement plus bound values,
// the caller binds the rest) unless they are said to come back opened.
class TDAOLojaConsultas {
public:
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
    // The carriers by name then code; only the active ones with `apenasAtivos`.
    static QList<TCodigoNome> getTransportadores(bool apenasAtivos = false);
    // The carrier of a code (its code and name); zv::Erro "Transportador não encontrado." when the
    // code is no carrier's.
    static TCodigoNome getTransportador(int codigo);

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
    // The same items of one receipt selected by number, person AND its status letter, whatever the
    // letter (two kinds of receipt with one number never print as one).
    static ConsultaPreparada getQueryConferenciaDoStatus(int cdPessoa, const QString& dsLancamento, const QString& dsStatus);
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

    // --- Purchase orders ---
    // Takes the items of a goods receipt back from the arrived quantities of its purchase order and
    // reopens the order (in the caller's transaction, or one of its own). The receipt is named by
    // its whole key (number, person, kind): two suppliers' invoices may share a number. A key that
    // is not a goods receipt, or one without an order, changes nothing. An item of the order that
    // would go below zero refuses the whole call (TDAOPedidoCompra::ChegadaNegativa), nothing written.
    static void EstornaQtdChegouPedidoCompra(const TChaveDocumento& lancamento);
    // The refusal EstornaQtdChegouPedidoCompra would give now (its message), empty when none: the
    // check a caller makes before its questions and outside calls.
    static QString recusaEstornoPedidoCompra(const TChaveDocumento& lancamento);
    static bool isNumeroPedidoUtilizado(const QString& lancto);
    // The quantity of a product still to arrive: what its lines lack in each purchase order where
    // it still lacks (an order is open while a product of it lacks, as the goods receipt judges);
    // a product that arrived in excess in one order takes nothing off another. 0 without any.
    static double QtdAChegarPedidoCompra(int cdProduto);

protected:
    static QSqlDatabase conexao();
};

// What the screens call: the same operations, and the searches in lists already read that
// TNEGLoja offers beside them.
class TNEGLojaConsultas : public TDAOLojaConsultas {
public:
    using TDAOLojaConsultas::getFornecedor;
    static std::optional<TDadosFornecedor> getFornecedor(const QList<TDadosFornecedor>& listaFornecedores,
                                                         const QString& cod)
    {
        return TNEGLoja::getFornecedor(listaFornecedores, cod);
    }
    // The person's name upper-cased.
    static QString getNomePessoa(int codigo) { return TDAOLojaConsultas::getNomePessoa(codigo).toUpper(); }
};
