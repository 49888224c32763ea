#pragma once
#include <functional>
#include "frame/store/Remarcacao.h"

namespace zv::db {
class Transacao;
}

// The store of the price re-markings (Remarcacao with its ItemRemarcacao rows), the only writer of
// both tables; the product prices it puts into force go through TDAOProduto. Each operation runs
// in one transaction on the calling thread's connection, joining the caller's when one is open,
// so a failure part-way leaves nothing of it.
class TDAORemarcacao {
public:
    // Records the re-marking and puts its new prices into force on the side `opcao` selects (0
    // and 2 retail, 1 and 3 wholesale; any other value writes the record only): the price in force
    // and the pending price take the item's new price, the final cost at the re-marking the
    // item's. Stores the new code in remarcacao.codigo; an empty item list writes nothing.
    static void SalvarRemarcacao(TRemarcacao& remarcacao, int opcao);
    // Undoes the re-marking with the highest code as far as its products still carry its new
    // prices (pending retail and wholesale both equal to the item's new ones): their prices in
    // force go back to the item's old ones and the re-marking is deleted with all its items, so
    // the one before it becomes the last. Answers how many products were restored (0: nothing
    // changed, the re-marking stays recorded; -1: no re-marking is recorded). The products are locked in code order before their
    // prices are compared, so a price given since by another workstation is never overwritten.
    // `antesDeTravar` runs after the items are read, before their products are locked (empty in
    // the program; a test places there what another workstation does meanwhile).
    static int CancelarUltimaRemarcacao(const std::function<void()>& antesDeTravar = {});
    // One re-marking (no operator) of every product pending on either side, saved in mode 2.
    static void RemarcarTodosProdutosEmAberto();
};
