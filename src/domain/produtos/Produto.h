#pragma once
#include "domain/classificacao/Aliquota.h"
#include "domain/classificacao/Formula.h"
#include "domain/classificacao/Grupo.h"
#include "domain/classificacao/Ncm.h"
#include "domain/classificacao/Subgrupo.h"
#include "domain/classificacao/Unidade.h"
#include "platform/core/Propriedade.h"
#include "platform/core/Currency.h"
#include "domain/pessoas/Fabricante.h"
#include "domain/pessoas/Fornecedor.h"
#include "domain/produtos/TipoComposicaoProduto.h"

#include <QDateTime>
#include <QString>
#include <optional>

// One product of the store in memory: codes and descriptions, classification, prices, costs,
// margins, stock, promotion, tax data and composition. Columns of table Produto unless noted;
// fields keep the order the branch exchange file follows.
//
// Prices, costs, rates and quantities are doubles, except the acquisition cost and the two
// margins (currency). Retail lists are the "V" columns, wholesale the "A" ones; the "_Antes"
// fields keep the value from before the last cost change.
class TDOMProduto {
public:
    // Every field zero, empty, false or none.
    TDOMProduto() = default;
    TDOMProduto(int codigo, const QString& descricao) : m_cdProduto(codigo), m_descricao(descricao) {}
    static TDOMProduto novo() { return {}; }

    ZV_PROPRIEDADE(double, nrQtdReal)            // physical stock
    ZV_PROPRIEDADE(int, cdProduto)
    ZV_PROPRIEDADE(double, nrQtdContab)          // book stock
    ZV_PROPRIEDADE(bool, dsAtivo)                // stored "S"/"N"
    ZV_PROPRIEDADE(TTipoComposicaoProduto, tipoComposicao)
    ZV_PROPRIEDADE(double, vlPreco)              // retail price
    ZV_PROPRIEDADE(QString, descricao)           // nmProduto
    ZV_PROPRIEDADE(QString, referenciaFabrica)   // dsReferencia
    ZV_PROPRIEDADE(QString, codigoBarras)        // cdFabricante (holds the barcode)
    ZV_PROPRIEDADE(std::optional<TUnidade>, unidade) // dsUnidade
    ZV_PROPRIEDADE(QString, prateleira)          // dsPrateleira
    ZV_PROPRIEDADE(QString, descricaoNota)       // dsProdutoNota
    ZV_PROPRIEDADE(QString, referenciaInterna)   // cdCodigoDic
    ZV_PROPRIEDADE(double, vlPrecoNovo)          // retail price waiting for a re-marking
    ZV_PROPRIEDADE(double, vlAtacado)            // wholesale price
    ZV_PROPRIEDADE(double, vlAtacadoNovo)
    ZV_PROPRIEDADE(double, ValorMarkupA)         // nrMarkup_A
    ZV_PROPRIEDADE(double, ValorMarkupV)         // nrMarkup_V
    ZV_PROPRIEDADE(double, ValorCompra)          // vlCompra, read only
    ZV_PROPRIEDADE(double, nrCustoFinal_v)
    ZV_PROPRIEDADE(double, nrCustoFinal_a)
    ZV_PROPRIEDADE(bool, isFracionado)           // the unit row's fracionado is false
    ZV_PROPRIEDADE(QString, especificacao)       // dsEspecificacao
    ZV_PROPRIEDADE(double, margTeorica)
    ZV_PROPRIEDADE(double, vlCompra)
    ZV_PROPRIEDADE(double, nrOutrosImpostos)
    ZV_PROPRIEDADE(double, nrIcms)               // purchase (credit) rate
    ZV_PROPRIEDADE(double, nrCustoFixo)
    ZV_PROPRIEDADE(zv::Currency, nrCustoAquisicao)
    ZV_PROPRIEDADE(std::optional<TNcm>, ncm)     // cdClassificacaoFiscal; written with dsMercosul
    ZV_PROPRIEDADE(QString, cst)                 // dsSituacaoTributaria
    ZV_PROPRIEDADE(zv::Currency, nrMargem)
    ZV_PROPRIEDADE(zv::Currency, nrMargemAtacado)
    ZV_PROPRIEDADE(QString, dsSituacaoTributaria) // dsCodTributacao (key of Aliquotas)
    ZV_PROPRIEDADE(double, nrCustoFinal_V_Antes)
    ZV_PROPRIEDADE(double, nrCustoFinal_A_Antes)
    ZV_PROPRIEDADE(double, nrIcmsVenda)          // computed from Aliquotas, never written
    ZV_PROPRIEDADE(double, MVAST)
    ZV_PROPRIEDADE(double, MVASTRET)
    ZV_PROPRIEDADE(QString, FlagMVAST)
    ZV_PROPRIEDADE(double, nrRedIcmsCompra)
    ZV_PROPRIEDADE(QDateTime, dtCompra)
    ZV_PROPRIEDADE(QDateTime, dtCadastro)
    ZV_PROPRIEDADE(double, nrIPI)
    ZV_PROPRIEDADE(double, nrIcmsSub)
    ZV_PROPRIEDADE(QString, dsCFOPD)
    ZV_PROPRIEDADE(QString, dsCFOPF)
    ZV_PROPRIEDADE(QString, dsCFOPEntF)
    ZV_PROPRIEDADE(QString, dsCFOPEntD)
    ZV_PROPRIEDADE(double, nrFrete)
    ZV_PROPRIEDADE(double, nrQtdMaxima)
    ZV_PROPRIEDADE(double, nrQtdMinima)
    ZV_PROPRIEDADE(double, nrPeso)
    ZV_PROPRIEDADE(double, nrPesoBruto)
    ZV_PROPRIEDADE(QString, dsEmbalagem)
    ZV_PROPRIEDADE(double, vlCustoMedio)
    ZV_PROPRIEDADE(int, cdClassificacaoFiscal)
    ZV_PROPRIEDADE(double, DISTRED)
    ZV_PROPRIEDADE(std::optional<TSubgrupo>, Subgrupo)     // cdSubGrupo
    ZV_PROPRIEDADE(std::optional<TGrupo>, Grupo)           // cdGrupo
    ZV_PROPRIEDADE(std::optional<TFornecedor>, Fornecedor) // cdPessoa
    ZV_PROPRIEDADE(std::optional<TFabricante>, Fabricante) // cdPessoa_1
    ZV_PROPRIEDADE(double, vlCustoAvulso)
    ZV_PROPRIEDADE(double, nrMargem_A_Antes)
    ZV_PROPRIEDADE(double, nrMarkup_V_Antes)
    ZV_PROPRIEDADE(double, vlCompra_Antes)
    ZV_PROPRIEDADE(double, nrMargem_V_Antes)
    ZV_PROPRIEDADE(double, nrMarkup_A_Antes)
    ZV_PROPRIEDADE(QString, dsPromocao)                // ItePromocao.dsPromocao (retail)
    ZV_PROPRIEDADE(double, AtacadoPromocao)            // ItePromocao.vlAtacado
    ZV_PROPRIEDADE(double, PrecoPromocao)              // ItePromocao.vlPreco
    ZV_PROPRIEDADE(QString, dsOcultarLote)
    ZV_PROPRIEDADE(QDateTime, dtFimPromocaoAtacado)    // ItePromocao.dtFimAtacado
    ZV_PROPRIEDADE(QDateTime, dtInicioPromocaoAtacado) // ItePromocao.dtInicioAtacado
    ZV_PROPRIEDADE(QString, dsPromocaoAtacado)         // ItePromocao.dsPromocaoAtacado
    ZV_PROPRIEDADE(QDateTime, dtFimPromocao)           // ItePromocao.dtFim
    ZV_PROPRIEDADE(QDateTime, dtInicioPromocao)        // ItePromocao.dtInicio
    ZV_PROPRIEDADE(std::optional<TAliquota>, aliquota) // dsCodTributacao
    ZV_PROPRIEDADE(QString, impressoraComanda)
    ZV_PROPRIEDADE(int, codPedidoOnline)
    ZV_PROPRIEDADE(QString, flag)                      // SINCRONIZAPRODUTO.Flag
    ZV_PROPRIEDADE(int, cdImportacao)                  // SINCRONIZAPRODUTO.cdImportacao
    ZV_PROPRIEDADE(std::optional<TAliquota>, aliquotaIPI) // cdIPI
    ZV_PROPRIEDADE(double, nrQtdAtacarejo)
    ZV_PROPRIEDADE(int, nrDiasValidade)
    ZV_PROPRIEDADE(QString, cEAN)
    ZV_PROPRIEDADE(std::optional<TFormula>, formula)   // table Formula
    ZV_PROPRIEDADE(QString, dsTIPO_ITEM)
    ZV_PROPRIEDADE(bool, PesoVariado)
    ZV_PROPRIEDADE(QString, dsIPPT)                    // written by the tax-data update only
    ZV_PROPRIEDADE(bool, descontoItemOS)               // no column
    ZV_PROPRIEDADE(QString, dsCaminho)                 // days printed on the scale label
    ZV_PROPRIEDADE(QString, codANP)                    // no column
};
