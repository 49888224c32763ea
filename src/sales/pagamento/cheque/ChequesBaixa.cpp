#include "sales/pagamento/cheque/ChequesBaixa.h"

#include "sales/pagamento/cheque/cadCheque.h"

#include <memory>

namespace zv::vendas {

ResultadoChequesBaixa cadastraChequesDaBaixa(QWidget* dono, const PedidoChequesBaixa& pedido, const QSqlDatabase& db)
{
    // The dialog, its grid and its own payment live only while the settlement asks; the shared
    // reference points to it meanwhile and goes back to what it was, so a later sale never meets
    // the settlement's cheques.
    auto dialogo = std::make_unique<TfrmCheque>(dono, pedido.valorSolicitado, TfrmCheque::Via::Baixa, db);
    dialogo->vTipoForm = pedido.vTipoForm == 1 ? 1 : 2;
    dialogo->Pessoa = pedido.pessoa.left(40);
    dialogo->dsNota = pedido.dsNota.left(40);
    dialogo->defineModoBaixa(pedido.modoBaixa);
    TfrmCheque* anterior = TfrmCheque::atual();
    TfrmCheque::defineAtual(dialogo.get());
    ResultadoChequesBaixa r;
    try {
        r.confirmado = TfrmCheque::executa()(dialogo.get()) == QDialog::Accepted;
    } catch (...) {
        TfrmCheque::defineAtual(anterior);
        throw;
    }
    TfrmCheque::defineAtual(anterior);
    if (r.confirmado)
        r.codigos = dialogo->codigosGravados();
    return r;
}

} // namespace zv::vendas
