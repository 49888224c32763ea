#pragma once
#include "domain/produtos/LinhaProduto.h"
#include "domain/produtos/Produto.h"
#include "domain/produtos/ProdutoDelivery.h"

#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Lote.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>
#include <vector>

namespace zv::db {
class Transacao;
}

// The product store, the only writer of Produto and its promotion row ItePromocao. Reads: a full
// load with the classification objects and the formula, look-ups by another key, lists, and the
// small stock, batch, promotion and tax questions. Writes, grouped by the data they change: the
// whole row by its column map, prices and costs, stock, label and file columns, tax codes,
// classification, activity and removal, and the promotion row. Every statement that writes
// Produto is in DAOProdutoLinha.cpp, every one that writes ItePromocao in DAOProdutoPromocao.cpp.
class TDAOProduto {
public:
    // ---- reads (DAOProdutoLeitura.cpp) ----
    // On the cloud connection ConexaoWEB when buscarNaNuvem; none when the product, its
    // Aliquotas row or its ItePromocao row is missing.
    static std::optional<TDOMProduto> BuscarProduto(int cdProduto, bool buscarNaNuvem = false);
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoPedidoOnline(int codPedidoOnline, bool acompanhamento);
    static std::optional<TDOMProduto> BuscarProdutoPorCodigoBarras(const QString& cdBarras);
    // The product of that name, active or not (zv::db::identifica: exactly so first, of several the
    // smaller code).
    static std::optional<TDOMProduto> BuscarProdutoPorDescricao(const QString& nmProduto);
    static QList<TDOMProduto> BuscarProdutosParaSincronizacao(const QString& situacao);
    // The lists load each product with BuscarProduto and leave out a code that does not load.
    // tipoProduto: comma-separated item types ("'00','04'" or "00,04"), each bound on its own; an
    // empty list finds nothing.
    // Price-table list; -1 leaves a code filter out.
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                          const QString& descricao, int cdGrupo, int cdSubGrupo,
                                          int codigoFornecedor, int codigoFabricante);
    // Type list.
    static QList<TDOMProduto> getProdutos(const QString& tipoProduto, bool estoqueNegativo);
    // Delivery list. cdGrupo and cdSubGrupo, when given, must be whole numbers (zv::Erro otherwise).
    static QList<TDOMProdutoDelivery> getProdutos(const QString& tipoProduto, bool estoqueNegativo, bool isApp,
                                                  const QString& descricao, const QString& cdGrupo,
                                                  const QString& cdSubGrupo);
    static QList<TDOMProduto> RetornarProdutosComponentes(int cdproduto);
    // How many kits the components' stock allows (see zv::dominio::getEstoqueProdutoComposto).
    static int getEstoquePossivelProdutoComposto(int codigoProdutoComposto, int comReservas);
    static bool possuiEstoqueReal(int cdProduto);
    static double QuantidadeDispNoLote(const QString& nrLote, int cdProduto);
    static double getQuantidadeNaComposicao(int cdproduto, int cdProdutoComponente);
    static double getValorAtacadoPreVenda(int cdProduto);
    static double getValorIPIVenda(int cdProduto);
    static bool usaPrecoPorTamanho(int cdProduto);
    static bool produtoIsServico(int cdProduto);
    // Whether the retail promotion is on and today (the server's date) lies in its period.
    static bool VerificaSeProdutoEstaEmPromocao(int cdProduto);
    // CST 40 or 41 after the origin digit; zv::Erro when those two characters are not digits.
    static bool isProdutoIsento(int cdProduto);
    static bool isProdutoAtivo(int cdProduto);

    static std::optional<std::pair<int, double>> EtiquetasEEstoque(const QSqlDatabase& db, int cdProduto);
    // The stored purchase price (0 when empty); none when the product does not exist.
    static std::optional<double> PrecoCompra(const QSqlDatabase& db, int cdProduto);

    // ---- the whole product (DAOProdutoEscrita.cpp) ----
    // The whole product by the column map, in the caller's transaction; the overloads without one
    // run in a transaction of their own on the store's connection.
    static void InserirProduto(zv::db::Transacao& t, TDOMProduto& Produto, bool isImportacaoFilial);
    static void AlteraProduto(zv::db::Transacao& t, const TDOMProduto& Produto, bool isImportacaoFilial);
    // Stores the product; when its code is taken, under the largest code plus one, which is
    // written back into Produto.cdProduto.
    static void InserirProduto(TDOMProduto& Produto, bool isImportacaoFilial);
    static void AlteraProduto(const TDOMProduto& Produto, bool isImportacaoFilial);
    // The product's row of the cloud change table ProdutoAlteracoes (Remarcacao: the new prices).
    // When ConexaoWEB reaches the store's own database the row is written in the caller's
    // transaction; on another database it is written there once the product's change is committed
    // (call these after InserirProduto/AlteraProduto, outside the transaction), or queued when the
    // caller's transaction is still open. A failure on the cloud database keeps the product queued
    // and raises a zv::Erro naming it.
    static void InserirProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);
    static void AlteraProdutoNuvem(const TDOMProduto& Produto, bool Remarcacao);
    // Sends the queued cloud rows (ProdutoAlteracoesPendente) with each product's current data;
    // answers how many stay queued (the cloud database still failing).
    static int reenviaAlteracoesNuvem();
    // The tax data of a product of the tax-data update (NCM, tax code when registered, CFOPs, item
    // type, IPPT, retained MVA, CST); true without writing for a product outside its scope.
    static bool updateProdutoNCMAliquotaICMS(const TDOMProduto& produto);
    static void RemoverComposicaoDoProduto(int cdproduto);

    // ---- the row by its one column map (DAOProdutoLinha.cpp) ----
    // Each write runs in the caller's open transaction and refuses (zv::Erro naming the field) a
    // number no column can take before its statement runs.
    // Every column of the map, as Produto declares it.
    static const QStringList& ColunasProduto();
    // The values of the named columns (any case), under the map's names.
    static QList<std::pair<QString, QVariant>> ValoresLinha(const TLinhaProduto& p, const QStringList& colunas);
    static void InsereLinha(zv::db::Transacao& t, const TLinhaProduto& p, const QStringList& colunas);
    // Updates the row `codigoAnterior` (p.cdProduto renames it when cdProduto is written); false
    // when no row changed.
    static bool AlteraLinha(zv::db::Transacao& t, const TLinhaProduto& p, int codigoAnterior, const TEscritaProduto& e);
    // A change its caller describes by columns computed in the database (a stock added to the
    // stored one, an average cost): `a` names each column with its expression over the row's
    // own columns and binds its values. AlteraColunas changes one product (false when no row
    // changed); AlteraColunasEmLote one statement for many products, each with its own values.
    static bool AlteraColunas(const QSqlDatabase& db, int cdProduto, const TAtribuicoesProduto& a);
    static void AlteraColunasEmLote(const QSqlDatabase& db, const QString& atribuicoes, const QString& filtro,
                                    const std::vector<zv::db::LinhaAtualizacao>& linhas);
    static std::optional<TLinhaProduto> LeLinha(const QSqlDatabase& db, int cdProduto);
    // A screen's copy of the row, in the form the saves below bind it: the values of `colunas` (any
    // case) under the map's names. The copy as loaded and the copy as the user left it are both
    // made here, so they compare exactly.
    static zv::db::Colunas CopiaLinha(const TLinhaProduto& p, const QStringList& colunas);
    // What the save of a loaded copy did: the columns the user changed (written; none: nothing
    // written) and the stored values of the columns asked for, read under the row's lock before the
    // write.
    struct TGravacaoCopia {
        QStringList alteradas;
        zv::db::Colunas guardado;
    };
    // The save of a product row loaded earlier, in the caller's open transaction: locks the row,
    // refuses (zv::db::CopiaVencida naming `registro`) when it went or another station changed one
    // of the columns the user changed, and writes only those columns with `comAlteracao`; the
    // stored final costs then move to their "_antes" columns. Other columns keep what is stored.
    static TGravacaoCopia GravaCopia(zv::db::Transacao& t, int cdProduto, const zv::db::CopiaCarregada& carregada,
                                     const zv::db::Colunas& novo, const QString& registro,
                                     const zv::db::Colunas& comAlteracao, const QStringList& lidas);
    // The next product code (largest plus one).
    static int ProximoCodigo(zv::db::Transacao& t);
    // Unit "SER" ("Serviços", not fractional) when it does not exist.
    static void GaranteUnidadeServico(zv::db::Transacao& t);
    // The unit when it does not exist, in any case: described as the code followed by ".", not
    // fractional. Answers the abbreviation as registered ("KG" for "kg" when "KG" was there).
    static QString GaranteUnidade(zv::db::Transacao& t, const QString& dsUnidade);
    // Replaces the product's additional codes by `codigos`.
    static void GravaCodigosAdicionais(zv::db::Transacao& t, int cdProduto, const QStringList& codigos);
    // The additional codes a screen loaded (`carregados`) and left (`codigos`): the codes added are
    // inserted, those removed deleted, the others kept as stored (zv::db::gravaListaAlterada).
    static void GravaCodigosAdicionaisAlterados(zv::db::Transacao& t, int cdProduto, const QStringList& carregados,
                                                const QStringList& codigos, const QString& registro);

    // ---- prices and costs (DAOProdutoLinha.cpp), each in the caller's open transaction ----
    // Each refuses (zv::Erro naming the field) a price that is not a finite number within the money
    // range before its statement runs.
    // The new prices of a bulk rise; a price left empty is not written. With `remarcacao` the
    // sale prices go only into the pending columns (vlPrecoNovo, vlAtacadoNovo), otherwise into
    // the pending and the in-force columns alike; dtAlteracao := `data`.
    struct TAumentoPreco {
        int cdProduto = 0;
        std::optional<double> compra;
        std::optional<double> varejo;
        std::optional<double> atacado;
    };
    static void GravaAumentoPreco(zv::db::Transacao& t, const TAumentoPreco& a, bool remarcacao, const QDate& data);
    // A re-marking puts `preco` into force on one side (retail, or wholesale with `atacado`): the
    // price in force and the pending price both take it, and the final cost at the re-marking
    // becomes `custoFinalAntes`.
    static void GravaPrecoRemarcado(zv::db::Transacao& t, int cdProduto, bool atacado, double preco, double custoFinalAntes);
    // A day's change of the product that makes it active again (dtAlteracao, dsAtivo "S").
    static void MarcaAlteracaoAtiva(zv::db::Transacao& t, int cdProduto, const QDate& alteracao);
    // The undo of a re-marking: both prices in force back to the given ones (pending untouched).
    static void RestauraPrecosEmVigor(zv::db::Transacao& t, int cdProduto, double varejo, double atacado);
    // The purchase price `preco`, the previous one kept as vlCompra_Antes.
    static void GravaPrecoCompra(zv::db::Transacao& t, int cdProduto, double preco, double anterior);
    // Purchase price 0.10 where there is none; the wholesale prices follow the retail one where
    // there is none.
    static void CorrigePrecosZerados(zv::db::Transacao& t);
    // The costs, markups and margins of p.cdProduto (a bulk cost change): the final costs, the
    // acquisition cost, both markups and both margins; the final costs also as the "_antes" ones.
    static void GravaCustos(zv::db::Transacao& t, const TLinhaProduto& p);
    // Both prices of the group's products with a net weight become weight x factor; answers how
    // many products changed.
    static int AplicaFatorDoGrupo(zv::db::Transacao& t, int cdGrupo, double fator);
    // The store's two cost percentages on every product that differs.
    static void AplicaPercentuaisCusto(zv::db::Transacao& t, const QVariant& outrosImpostos, const QVariant& custoFixo);

    // ---- stock (DAOProdutoLinha.cpp) ----
    // Every writer of stock locks its products in code order first (zv::dominio::travaProdutos).
    // Adds `quantidade` (negative: takes it away) to the physical and the book stock, relative to the
    // stored values and kept to three decimals by the database; with `vlCompra` also sets the
    // purchase price. Answers whether the product exists (a row was changed). In the caller's
    // open transaction; refuses (zv::Erro naming the field) a number no column can take.
    static bool MovimentaEstoque(zv::db::Transacao& t, int cdProduto, double quantidade,
                                 std::optional<double> vlCompra = std::nullopt);
    // The registered minimum and maximum stock. With `lidos` (the minimum and maximum stored when the
    // caller computed the new ones) the row is read under its lock and only the values that differ
    // from those are written; refused (zv::db::CopiaVencida naming `registro`, nothing written) when
    // the product went or another station changed one of them since. Answers whether the product
    // exists.
    static bool GravaMinimoMaximo(zv::db::Transacao& t, int cdProduto, double minimo, double maximo,
                                  const std::optional<std::pair<double, double>>& lidos = std::nullopt,
                                  const QString& registro = {});
    static void BaixarEstoqueFisico(int cdproduto, double quantidade);
    static void BaixarEstoqueContabil(int cdproduto, double quantidade);
    // The sale's stock decrease of many lines with one prepared statement per column: physical stock
    // of every (product, quantity) of `fisico`, book stock of every one of `contabil`, on `db` (the
    // connection of the caller's transaction), in list order.
    static void BaixarEstoques(const QSqlDatabase& db, const QList<QPair<int, double>>& fisico,
                               const QList<QPair<int, double>>& contabil);
    // The physical stock of each (product, quantity) less the quantity, kept to three decimals by
    // the database, in list order, on `db` (the connection of the caller's transaction).
    static void RetiraEstoqueFisico(const QSqlDatabase& db, const QList<QPair<int, double>>& linhas);
    // Stock of the consumption items (item type "07") to zero.
    static void ZeraEstoqueConsumo(zv::db::Transacao& t);

    // ---- label count and the columns only a product file writes (DAOProdutoLinha.cpp) ----
    // Each runs in the caller's open transaction.
    // Adds `quantidade` printed labels to the product's count (ETIQUETA_IMP); false when there is
    // no such product.
    static bool SomaEtiquetasImpressas(zv::db::Transacao& t, int cdProduto, int quantidade);
    // The two columns only a product file writes (outside the row's map, which the registry
    // screen writes whole): the PIS/COFINS flag (none: unchanged) and the promotion quantity.
    static void GravaColunasArquivo(zv::db::Transacao& t, int cdProduto, const std::optional<QString>& dsPisCofins,
                                    int nrqtdpromocao);

    // ---- tax codes (DAOProdutoLinha.cpp), each in the caller's open transaction ----
    // The state's MVA (Estado.nrMVA, null when the state has none) as the product's retained MVA,
    // when its CST is of retained substitution (060/0500).
    static void AplicaMvaDoEstado(zv::db::Transacao& t, int cdProduto, const QString& uf);
    // The NCM text of the products of a classification that still carry its previous text.
    static void RenomeiaNcm(zv::db::Transacao& t, qint64 cdClassificacao, const QString& anterior, const QString& novo);
    // A service tax code (CTM) renamed: every product that carries the previous code in dsMercosul
    // takes the new one.
    static void RenomeiaCtm(zv::db::Transacao& t, const QString& anterior, const QString& novo);
    // A change of tax regime: every ICMS code keeps its origin digit; `deRetencao` (retained
    // substitution) becomes `paraRetencao`, any other code `paraDemais`. Empty codes stay.
    static void ReescreveCst(zv::db::Transacao& t, const QString& deRetencao, const QString& paraRetencao,
                             const QString& paraDemais);
    static void ZeraMva(zv::db::Transacao& t);

    // ---- group and composition (DAOProdutoLinha.cpp), each in the caller's open transaction ----
    // The products of a subgroup that were in its previous group follow it to the new one.
    static void MudaGrupoDoSubGrupo(zv::db::Transacao& t, int cdSubGrupo, int grupoAnterior, int grupoNovo);
    // A screen's copy of a composition, as the save below binds it: the product's composition type
    // and simulation values, and each component row (code, quantity, fixed mark).
    static zv::db::Colunas CopiaComposicao(const TComposicaoProduto& c);
    static QList<zv::db::Colunas> CopiaItensComposicao(const TComposicaoProduto& c);
    // The composition a screen loaded (`lida` as stored, its type and simulation values as shown in
    // `mostrada`) and the one the user left, in the caller's open transaction: the product's row is
    // locked first and the change refused (zv::db::CopiaVencida naming `registro`) when the product
    // went or another station changed what the user changed; then only what the user changed is
    // written: the type and values, the components added, removed or changed.
    static void GravaComposicaoAlterada(zv::db::Transacao& t, const TComposicaoProduto& lida,
                                        const TComposicaoProduto& mostrada, const TComposicaoProduto& nova,
                                        const QString& registro);

    // ---- activity and removal (DAOProdutoLinha.cpp), each in the caller's open transaction ----
    static void Desativa(zv::db::Transacao& t, int cdProduto);
    // Removes the product with its companions (additional codes, promotion row, formula,
    // ingredients, FCI number, similar pairs on either side, branch prices, fiscal-description
    // history, pizza sizes, batches, last price changes, cloud change records). A product still named
    // elsewhere (the schema's reference list) is refused with zv::db::RegistroEmUso, nothing deleted.
    static void Exclui(zv::db::Transacao& t, int cdProduto);
    // The product's cloud change record and its pending resend (its removal).
    static void ExcluiRegistrosNuvem(zv::db::Transacao& t, int cdProduto);
    // Deactivates the products without stock, composition or movement since `corte`.
    static void DesativaSemMovimentoDesde(zv::db::Transacao& t, const QDate& corte);
    // Removes the products no document, similar pair, formula or fiscal record names, nor any other
    // row of the schema's reference list, with their own rows (additional codes, promotion slot …).
    static void ExcluiSemUso(zv::db::Transacao& t);

    // ---- the promotion row ItePromocao (DAOProdutoPromocao.cpp) ----
    // Each runs in the caller's open transaction and refuses (zv::Erro naming the field) a price
    // that is not a finite number within the money range before its statement runs.
    // The product's one promotion row: both prices, no dates, both flags "N".
    static void InserePromocaoInativa(zv::db::Transacao& t, int cdProduto, double precoVarejo, double precoAtacado);
    // The whole promotion row as the registry screen saves it: inserted with a new product, or
    // rewritten with a changed one.
    static void InserePromocao(zv::db::Transacao& t, const TLinhaPromocao& p);
    static void AlteraPromocao(zv::db::Transacao& t, const TLinhaPromocao& p);
    // The promotion row as scheduled (flag "N") with these prices and dates; `alteracao` valid
    // also marks the product changed on that day and active again. With `emVigorHoje` valid, a
    // promotion running now stays running ("S") when the new dates still cover that day.
    static void AgendaPromocao(zv::db::Transacao& t, int cdProduto, double varejo, double atacado, const QDate& inicio,
                               const QDate& fim, const QDate& alteracao = {}, const QDate& emVigorHoje = {});
    // A scheduled promotion ("N") starts now: flag "S", start `hoje`. False when the row was not scheduled.
    static bool AtivaPromocao(zv::db::Transacao& t, int cdProduto, const QDate& hoje);
    // A running promotion with a retail price ends now (prices 0, no dates, flag "N"). False
    // when the row was not running or has no retail promotional price (nothing changed).
    static bool DesativaPromocao(zv::db::Transacao& t, int cdProduto);
    // The day's turn of every promotion: the scheduled ones started by the end of `hoje` (a start
    // stored with a time, as SQLite keeps one, counts) and not yet over begin; the ones over
    // before `hoje` end (prices 0, no dates).
    static void AtualizaPromocoesDoDia(zv::db::Transacao& t, const QDate& hoje);
    // A promotion row as a screen lists it: its prices, dates and flag (the columns below); none
    // when the product has no row.
    static const QStringList& ColunasCopiaPromocao();
    static std::optional<zv::db::Colunas> CopiaPromocao(const QSqlDatabase& db, int cdProduto);
    // Locks the product's promotion row until the transaction ends and refuses (zv::db::CopiaVencida
    // naming `registro`) when it is gone or differs from `listada` (another station changed it
    // since it was listed).
    static void ConferePromocao(zv::db::Transacao& t, int cdProduto, const zv::db::Colunas& listada, const QString& registro);
    // The promotion row as XML (<Root><row><column>value</column>...</row></Root>, null columns
    // left out); empty when the product has no row.
    static QString PromocaoXml(const QSqlDatabase& db, int cdProduto);
    // The product's promotion row as a product file states it: the row is written whole (created
    // when the product has none). Refuses (zv::Erro naming the field) a price no column can take.
    struct TPromocaoArquivo {
        double vlPreco = 0;
        QDate dtInicio; // invalid: NULL
        QDate dtFim;
        QString dsPromocao = QStringLiteral("N");
        double vlAtacado = 0;
        QString dsPromocaoAtacado = QStringLiteral("N");
    };
    static void GravaPromocaoArquivo(zv::db::Transacao& t, int cdProduto, const TPromocaoArquivo& p);
    static void RemovePromocao(zv::db::Transacao& t, int cdProduto);

    // ---- companions of the product (DAOProdutoComplementos.cpp), each in the caller's open transaction ----
    // The product's similar products (pairs from it) a screen loaded and left: the pairs added are
    // inserted, those removed deleted, the others kept as stored (zv::db::gravaListaAlterada).
    static void GravaSimilaresAlterados(zv::db::Transacao& t, int cdProduto, const QList<int>& carregados,
                                        const QList<int>& similares, const QString& registro);
    // Unpairs two similar products, in both directions; answers the rows removed.
    static int RemoveSimilar(zv::db::Transacao& t, int cdProduto, int cdSimilar);
    static void RegistraVendaPerdida(zv::db::Transacao& t, int cdProduto, double quantidade, const QDate& data,
                                     std::optional<int> cdPessoa);
    // Lost sales: removes the row of one key; answers how many went.
    static int ExcluiVendaPerdida(zv::db::Transacao& t, int sequencial);
    // The product's FCI number; a changed number keeps the previous one as cdControleFCIOLD; an
    // empty number with no row, or the same number, writes nothing.
    static void GravaFCI(zv::db::Transacao& t, int cdProduto, const QString& numero);

    // ---- what the group and unit registries ask (DAOProdutoGrupo.cpp) ----
    // Whether some product is of the group (a group in use is not deleted).
    static bool GrupoTemProdutos(const QSqlDatabase& db, qint64 cdGrupo);
    // Whether some product of the group has no net weight (the factor passes it over).
    static bool GrupoTemProdutoSemPeso(const QSqlDatabase& db, qint64 cdGrupo);
    // Whether some product is measured in the unit (it is neither renamed nor deleted then).
    static bool UnidadeEmUso(const QSqlDatabase& db, const QString& unidade);

    // ---- prices per branch and fiscal-description history (DAOProdutoFiliais.cpp) ----
    // Each runs in the caller's open transaction.
    // The branch carries the product at these prices; `mantemExistente` leaves a row already there
    // untouched, otherwise a second row for the pair fails on the key. Answers whether a row was
    // written (false: the branch already carried the product).
    static bool InsereNaFilial(zv::db::Transacao& t, int cdFilial, int cdProduto, const zv::Currency& vlPreco,
                               const zv::Currency& vlAtacado, bool mantemExistente = false);
    // Answers whether the branch carried the product.
    static bool RemoveDaFilial(zv::db::Transacao& t, int cdFilial, int cdProduto);
    // One branch row of the product: the branch and its prices.
    struct TPrecoFilial {
        int cdFilial = 0;
        zv::Currency vlPreco;
        zv::Currency vlAtacado;
    };
    // The product's branch rows, by branch.
    static QList<TPrecoFilial> PrecosNasFiliais(const QSqlDatabase& db, int cdProduto);
    // The branch rows a screen loaded and left: rows added inserted, rows removed deleted, prices
    // changed updated, the others kept as stored (zv::db::gravaListaAlterada).
    static void GravaFiliaisAlteradas(zv::db::Transacao& t, int cdProduto, const QList<TPrecoFilial>& carregadas,
                                      const QList<TPrecoFilial>& novas, const QString& registro);
    // A screen's copy of a branch's prices of the product, as the save below binds it.
    static zv::db::Colunas CopiaPrecoNaFilial(const zv::Currency& vlPreco, const zv::Currency& vlAtacado);
    // The branch's prices a screen loaded (`carregada`) and the user left: only the price the user
    // changed is written; refused (zv::db::CopiaVencida naming `registro`) when the branch row went
    // or another station changed that price since the load.
    static void AlteraPrecoNaFilialCopia(zv::db::Transacao& t, int cdFilial, int cdProduto, const zv::db::CopiaCarregada& carregada,
                                         const zv::Currency& vlPreco, const zv::Currency& vlAtacado, const QString& registro);
    // Both stored prices times `fator`, computed in the database and kept to four decimals.
    static void ReajustaPrecoNaFilial(zv::db::Transacao& t, int cdFilial, int cdProduto, double fator);
    // The first day of the fiscal-description history: a product without a period starts here.
    static inline const QDate InicioHistoricoSped{2011, 7, 14};
    // Records that the product carried `descricaoAnterior` as its fiscal description up to the day
    // before `hoje`: one period from the day after the product's latest period (or from
    // InicioHistoricoSped) to yesterday. Yesterday's period, when already recorded, stays as it is.
    static void GravaDescricaoSpedAnterior(zv::db::Transacao& t, int cdProduto, const QString& descricaoAnterior,
                                           const QDate& hoje);

};
