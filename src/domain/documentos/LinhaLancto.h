/*
 * Carries a launch header and its item lines as plain values, with no logic of their own, to the
 * store that writes them. Both records open with the same three key fields, so an item is tied to
 * its header by equal values and not by a pointer; whoever fills them has to keep the two alike.
 */
#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

// One row of Lancto as the document store writes it, every column under its own name. A column
// that may be stored null is optional (dates: an invalid date is NULL); which columns a write sets
// is the list of names the path gives the store, so an empty optional the path names writes NULL
// and a column it does not name is left to the schema. Money columns (NUMERIC) are zv::Currency.
struct TLinhaLancto {
    QString dsLancamento;
    // Not optional, unlike most numbers here: left unset it goes as 0, not as NULL.
    int cdPessoa = 0;
    QString dsStatus;
    std::optional<int> cdComissao;
    // Dates need no optional because the Qt type has an invalid state of its own, and a default
    // QDate or QDateTime is in it.
    QDate dtEmissao;
    QDate Dt_Efefiva_E_S;
    QDateTime dtDataHora;
    std::optional<int> nrParcelas;
    // Empty and zero are different values: an amount that is really zero has to be set, or a path
    // that names the column stores NULL.
    std::optional<zv::Currency> vlValor;
    std::optional<QString> dsUf;
    std::optional<int> cdTipo;
    std::optional<zv::Currency> vlDesconto;
    std::optional<zv::Currency> vlAcrescimo;
    std::optional<zv::Currency> vlComissao;
    std::optional<int> cdConvenio;
    std::optional<QString> dsFlag;
    std::optional<int> cdCobranca;
    std::optional<QString> dsObs;
    std::optional<int> cdTipoCartao;
    std::optional<QString> IND_PGTO;
    std::optional<QString> dsCFOP;
    std::optional<int> NotaDePedido;
    std::optional<QString> dsLancamento_1;
    std::optional<QString> nrChvAcesso;
    std::optional<QString> nrProtocolo;
    std::optional<zv::Currency> vlFreteConhecimento;
    std::optional<int> cdPaciente;
    std::optional<int> cdMedico;
    std::optional<int> cdConvenio_H;
    QDate dtMaterial;
    std::optional<zv::Currency> nrBaseCalculoIcms;
    std::optional<zv::Currency> nrValorIcms;
    std::optional<zv::Currency> vlIcmsDesonerado;
    std::optional<zv::Currency> nrBaseIcmsSub;
    std::optional<zv::Currency> nrIcmsSub;
    // A rate, held as double, while the amounts around it are Currency.
    std::optional<double> nrAliquotaIcms;
    std::optional<zv::Currency> vlFrete;
    std::optional<QString> nrFrete;
    std::optional<zv::Currency> vlvalorProd;
    std::optional<QString> CFOP_Estendido;
    std::optional<QString> AIDF;
    std::optional<QString> dsSerie;
    std::optional<QString> dsModelo;
    std::optional<zv::Currency> vlIpi_Nota;
    std::optional<zv::Currency> vlDesPAcessorias;
    std::optional<zv::Currency> vlSeguro;
    std::optional<zv::Currency> vlPIS;
    std::optional<zv::Currency> vlCOFINS;
    std::optional<int> Codigo_Municipio;
    std::optional<QString> dsDocContabil;
    std::optional<QString> dsEmitente;
    std::optional<int> NrCod_Sit;
    std::optional<int> nrPedidoCompra;
    std::optional<QString> dsCancelado;
    // Holds a date and a time, whereas dtAlteracao below keeps the day alone.
    QDateTime dtCancelamento;
    std::optional<QString> cdImpresso;
    std::optional<QString> dsUsuario;
    QDate dtAlteracao;
    // The receipt that spent the customer's credit for a sale. 0 says there was none, while NULL
    // marks a sale saved before the link was kept and makes the reversal search for the receipt,
    // so the two must not be swapped.
    std::optional<int> nrReciboCredito;
    std::optional<qint64> nrVersao;
};

// One row of IteLcto, likewise. Its key is the launch's with the item number (cdIteLcto).
struct TLinhaIteLcto {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    // The item number is text: compared as it stands, "10" sorts before "2".
    QString cdIteLcto;
    std::optional<int> cdProduto;
    std::optional<double> nrQtd;
    // Unit values are double, not Currency, so products and sums of them carry binary rounding
    // until they are turned into money.
    std::optional<double> vlUnitario;
    std::optional<double> vlUnitario_Desc;
    std::optional<double> vlUnitario_Bruto;
    std::optional<QString> nrLote;
    std::optional<QString> dsValidade;
    std::optional<QString> dsCFOP;
    std::optional<QString> CFOP_Estendido;
    std::optional<double> vlCompra;
    std::optional<double> nrCustoAquisicao;
    std::optional<double> nrCustoVenda;
    // A ratio kept as text despite its name, so it cannot be summed like the amounts.
    std::optional<QString> nrvalorDesconto;
    // Starts empty, while TItemVenda starts its own at 1; a path that builds this row directly has
    // to set the value it wants.
    std::optional<int> fl_Estoque;
    std::optional<QString> dsCancelado;
    std::optional<QString> dsServico;
    std::optional<QString> dsnumserie;
    std::optional<QString> id_Entrega;
    // Empty when the product is not in the registry. Turning that into 0 would record a stock that
    // was never read.
    std::optional<double> nrQtdReal_Anterior;
    std::optional<double> nrSaldoConsignado;
    std::optional<QString> dsNotaConsignado;
    std::optional<QString> nrNumeroItem;
    // Some item columns share a name with a header column, as this one does. They are separate
    // fields, and nothing here keeps the item amounts in step with the header's.
    std::optional<zv::Currency> nrBaseCalculoIcms;
    std::optional<zv::Currency> VLICMS;
    std::optional<zv::Currency> nrBaseIcmsSub;
    std::optional<zv::Currency> nrValorIpi;
    std::optional<double> nrAliquotaIcms;
    std::optional<double> nrAliquotaIpi;
    std::optional<zv::Currency> vlFrete;
    std::optional<double> vlMargem_Varejo;
    std::optional<double> vlAtacado;
    std::optional<double> vlMargem_Atacado;
    std::optional<double> vlVarejo;
    std::optional<double> nrAliquota_ICMS_SUB;
    std::optional<zv::Currency> VlICMS_ST;
    std::optional<double> MVAST;
    std::optional<double> CONV_QTD;
    std::optional<double> CONV_CADA_EMBALAGEM;
    std::optional<QString> CONV_UND;
    std::optional<double> CONV_PRECO_EMB;
    std::optional<double> nrAliq_Pis;
    std::optional<double> nrAliq_Cofins;
    std::optional<QString> dsPis_CST;
    std::optional<QString> dsCofins_CST;
    // Spelled vlPIS in the header; the two names differ in case, so code that copies between the
    // records cannot rely on one spelling.
    std::optional<zv::Currency> vlPis;
    std::optional<zv::Currency> vlCofins;
    std::optional<QString> dsCST;
    std::optional<double> RED_BC;
    std::optional<QString> dsIPI_CST;
    std::optional<zv::Currency> nrBase_IPI;
    std::optional<double> RED_BCST;
    std::optional<zv::Currency> vlDespAcessorias;
    std::optional<zv::Currency> vlUnitarioSintegra;
    std::optional<zv::Currency> vlSeguro;
    std::optional<zv::Currency> BCpis;
    std::optional<zv::Currency> BCCOFINS;
    std::optional<zv::Currency> vlIcmsDesonerado;
    // The three vlFCP_ amounts are independent: one can be set while the others stay NULL.
    std::optional<zv::Currency> vlFCP_OP;
    std::optional<zv::Currency> vlFCP_ST;
    std::optional<zv::Currency> vlFCP_RET;
    std::optional<zv::Currency> vlSimplesNacional;
};
