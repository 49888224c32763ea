#pragma once
#include "frame/forms/MdMovimento.h"
#include "domain/entrada/Entrada.h"
#include "domain/entrada/Financeiro.h"
#include "receipt/entrada/ControlesEntrada.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/entrada/VerificacoesEntrada.h"

#include <QList>
#include <QStringList>
#include <map>

namespace zv::recebimento {

class TCabecalhoEntradaTela;
class PaginaItem;
class TItemEntradaTela;
class PaginaPagamento;
class PaginaReabertura;

// The goods-receipt screen as its pages and the parts that drive it see it: the base movement form,
// the pages' controls by name, the record state and the few services of the coordinator. The screen
// (TFrmEntradas, tela/) builds the pages, wires them and implements the services; a page reaches
// another page through the pointers below and never includes the screen.
class TTelaEntrada : public TFrmMdMovimento,
                     public ControlesCabecalho,
                     public ControlesItem,
                     public ControlesPagamento,
                     public ControlesReabertura,
                     public ControlesGrade {
public:
    explicit TTelaEntrada(QWidget* parent = nullptr);

    // The pages (built by the screen, owned by it).
    TCabecalhoEntradaTela* cabecalhoEntrada = nullptr; // "Dados da nota", the person and the pop-up
    PaginaItem* pgItem = nullptr;                      // the item panel and its price calculation
    TItemEntradaTela* itemEntrada = nullptr;           // the item panel's keys, exits and confirmation
    PaginaPagamento* pgPagamento = nullptr;            // the payment buttons and the payment form
    PaginaReabertura* pgReabertura = nullptr;          // reopening a saved receipt

    // Record state.
    QList<TItensEntrada> listaItens;
    bool isImportacaoXML = false;
    bool vLocalizarNota = false;
    int vAlteracao = 0;
    QString vStatusGravado; // the status letter of a reopened receipt
    qint64 vVersaoGravada = 0; // the stamp of a reopened receipt, for its save's claim
    bool gravarCredito = false;
    int codigoExtornoComissao = 0;
    QString vNrPedidoCompra;
    QString vCFopExtendido; // extension (cdSubCFOP, two characters) of the CFOP picked in the look-up
    QString vUf; // the person's state
    bool terminouImporta = true;
    bool fornecedorHeFabricante = false;
    // What the NF-e import keeps of the invoice: payment indicator, stand-alone invoice, relieved
    // ICMS total and whether its last item was a service.
    QString vFormaPag;
    bool notaFiscalAvulsa = false;
    zv::Currency vIcmsDesonerado;
    bool vServico = false;
    bool vimprimeAnteseDepois = false;
    int Linha = 1;              // current grid row
    QStringList vetor, vetor2;  // products of an XML not found and their barcodes (index 1..999)
    QString Codigos_Selecionados; // the grid's product codes handed to the purchase-order look-up
    // The freight bill and ICMS ST payables the freight-bill form collected for this receipt.
    TFinanceiro financeiro;
    // The supplier's NF-e XML the receipt was imported from.
    QString ArquivoXML;

    // The batches of the receipt being entered (this workstation's own).
    TLotesTemporarios& lotes() { return m_lotes; }
    bool loteHabilitado() const;
    // The surcharge (%) the NF-e bills are read with: the box's value, 0 where the box is hidden.
    double acrescimoFaturas() const;

protected:
    // A receipt is being typed once its invoice number or an item is in.
    bool lancamentoEmAndamento() const override;

public:

    // Services of the coordinator.
    // Clears the screen for a new receipt.
    virtual void Cancelar() = 0;
    // Rewrites the grid from listaItens (totals, count, the panel cleared).
    virtual void CarregarItensGrid() = 0;
    // Appends an item to the grid and to listaItens; answers its grid row.
    virtual int AcrescentaItemEntrada(const TItensEntrada& item) = 0;
    // The receipt as the screen holds it.
    virtual TEntrada getEntrada() = 0;
    // The items' prices before the receipt and after it ("Salvo" rows: none); sets vimprimeAnteseDepois.
    virtual QList<ProdutoAntesDepois> CarregaCDSProduto() = 0;
    // The check chain of the payment buttons (false: stop).
    virtual bool confereParaPagamento() = 0;
    // The product code → grid quantity of the kept items.
    virtual std::map<QString, double> quantidadesGrade() const = 0;

protected:
    TLotesTemporarios m_lotes;
};

} // namespace zv::recebimento
