/*
 * Shows a handler's failures in the default error box and keeps the program running. An AppError
 * shows its own message, an allocation failure a fixed text, and any other exception an
 * internal-error text.
 */
#include "core/dispatch.h"

#include "core/apperror.h"
#include "core/uiservices.h"

#include <exception>
#include <new>

using namespace Qt::StringLiterals;

// "読めません" gets ".", while "Done!" does not, since '!' (0x21) is below '.' (0x2E); an empty message
// stays empty.
QString defaultErrorText(const QString& message) {
    // A sentence that already ends with the Japanese full stop gets no second one.
    if (!message.isEmpty() && message.back().unicode() > u'.' && message.back() != u'。')
        return message + u'.';
    return message;
}

QString internalErrorText(const QString& what) {
    return u"内部エラー: "_s + what;
}

void showError(UiServices& ui, const QString& message) {
    ui.messageBox(MsgKind::Stop, defaultErrorText(message), Ok, Ok);
}

bool dispatch(UiServices& ui, const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (const AppError& e) {
        showError(ui, e.message());
    } catch (const std::bad_alloc&) {
        showError(ui, u"メモリが不足しています"_s);
    } catch (const std::exception& e) {
        showError(ui, internalErrorText(QString::fromUtf8(e.what())));
    } catch (...) {
        showError(ui, internalErrorText(u"不明な例外"_s));
    }
    return false;
}
