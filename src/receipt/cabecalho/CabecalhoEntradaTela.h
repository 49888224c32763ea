#pragma once
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/TipoPessoa.h"
#include "receipt/entrada/PaginaEntrada.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QAction;

namespace zv::recebimento {

// The header page of the goods-receipt screen ("Dados da nota", PnlNota): its controls, the
// totals' exits and their checks against the products total, the spreading of the accessory
// expenses and of the freight over the items, the person by code, name or search, the entry kind,
// the header CFOP, the guarded "Não alterar cadastro", the screen's pop-up and the screens of later
// parts (batches, purchase orders, the item's tax detail, the item change file), which stay
// disabled until they are registered.
class TCabecalhoEntradaTela : public PaginaEntrada {
    Q_OBJECT
public:
    explicit TCabecalhoEntradaTela(TTelaEntrada& tela);

    // The group box "Dados da nota" and its controls; the base form's captions for a receipt.
    void monta() override;
    // The pop-up, the handlers and the purchase-order box of the kind shown.
    void liga() override;
    bool saida(QObject* alvo) override;
    QWidget* painel() const { return m_painel; }

    // The person search and the supervisor release; the program's dialogs unless replaced (tests).
    using BuscaPessoa = std::function<std::optional<TPessoa>(const TTiposPessoas& tipos)>;
    using Liberacao = std::function<bool(const QString& tag, const QString& acao, int cdUsuario, const QString& nomeUsuario)>;
    static void defineBuscaPessoa(BuscaPessoa f);
    static void defineLiberacao(Liberacao f);

    // Header exits.
    void EdtTotalExit();
    void EdtTotalProdutosExit();
    void EdtValorExit(QObject* campo); // ICMS base and value, ST base and value, IPI total
    void EdtDescontoExit();
    void EdtDespesasAcessoriasExit();
    void EdtVlFreteExit();
    void EdtVlFreteConExit();
    // The surcharge of the XML bills left with an invoice already in: warns that it is set before
    // the XML is read and offers to clear the receipt and import again (No: "0,00").
    void edtAcrescimoExit();
    void RgFreteChange();
    // Header CFOP exit and the check of every CFOP.
    void EdtCfopExit();
    // The person's state, after the person changed.
    void atualizaUfPessoa();
    // The person combos for the current kind (and the item's PIS/COFINS CST default).
    void MontaCombo();
    // Person.
    void CbxNomeExit();
    void CbxCdNomeKeyPress(); // "*": the person search
    // Kind and registry switch.
    void CbxTipoChange();
    // Unticking "Não alterar cadastro" (ticked: nothing) asks a supervisor; refused, it is ticked again.
    void CheckBox1Click(bool marcado);
    void ConfiguraNotaDePedido(bool visivel);
    void HabilitaCamposTipo(int tipo);
    // F7: the purchase-order look-up.
    void Localizapedidosdecompra1Click();
    // Help topic of the screen.
    void Ajuda1Click();

    // The screen's pop-up entries.
    QAction* DescontoemRou1;
    QAction* F51;
    QAction* Ajuda1;
    QAction* Liberarocampoquantidade1;
    QAction* Localizapedidosdecompra1;
    QAction* miSalvarAlteracaoNota;


protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaMenu();
    void ligaCampos();
    void rateiaFrete();
    bool totalProdutosAntes(QObject* campo, const QString& mensagem);

    QWidget* m_painel = nullptr;
};

} // namespace zv::recebimento
